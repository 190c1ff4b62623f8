// snprintf and its relatives: the conversions the programs use (d i u x X c s %, with
// the flags - and 0, a width, a precision for s, and the sizes l, ll, z), and fprintf to
// standard output or error through DOS.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "real_dos/runtime/output.h"

namespace {

struct Sink {
    char* out;
    size_t room;  // bytes that may still be stored, the final NUL not counted
    size_t length = 0;
    void put(char c) {
        if (length < room) out[length] = c;
        ++length;
    }
};

void put_padded(Sink& sink, const char* text, size_t n, int width, bool left, char pad) {
    int fill = width > static_cast<int>(n) ? width - static_cast<int>(n) : 0;
    if (!left && pad == '0' && n > 0 && text[0] == '-') {
        sink.put('-');
        ++text;
        --n;
    }
    if (!left)
        while (fill-- > 0) sink.put(pad);
    for (size_t i = 0; i < n; ++i) sink.put(text[i]);
    if (left)
        while (fill-- > 0) sink.put(' ');
}

int format(Sink& sink, const char* f, va_list args) {
    for (; *f; ++f) {
        if (*f != '%') {
            sink.put(*f);
            continue;
        }
        ++f;
        bool left = false;
        char pad = ' ';
        for (;; ++f) {
            if (*f == '-')
                left = true;
            else if (*f == '0')
                pad = '0';
            else if (*f == ' ' || *f == '+' || *f == '#')
                continue;
            else
                break;
        }
        int width = 0;
        if (*f == '*') {
            width = va_arg(args, int);
            ++f;
        }
        while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
        int precision = -1;
        if (*f == '.') {
            ++f;
            precision = 0;
            if (*f == '*') {
                precision = va_arg(args, int);
                ++f;
            }
            while (*f >= '0' && *f <= '9') precision = precision * 10 + (*f++ - '0');
        }
        int longs = 0;
        while (*f == 'l' || *f == 'z' || *f == 'h' || *f == 'j' || *f == 't') {
            if (*f == 'l' || *f == 'j') ++longs;
            ++f;
        }
        if (left) pad = ' ';
        char digits[24];
        switch (*f) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X': {
                const bool is_signed = *f == 'd' || *f == 'i';
                uint64_t value;
                bool negative = false;
                if (longs >= 2) {
                    const long long v = va_arg(args, long long);
                    negative = is_signed && v < 0;
                    value = is_signed && v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                } else {
                    const unsigned v = va_arg(args, unsigned);  // long is 32 bits here
                    negative = is_signed && static_cast<int>(v) < 0;
                    value = negative ? 0u - v : v;
                }
                const unsigned base = (*f == 'x' || *f == 'X') ? 16 : 10;
                const char* set = *f == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
                char* end = digits + sizeof digits;
                char* p = end;
                do {
                    *--p = set[value % base];
                    value /= base;
                } while (value);
                if (negative) *--p = '-';
                put_padded(sink, p, static_cast<size_t>(end - p), width, left, pad);
                break;
            }
            case 'c':
                digits[0] = static_cast<char>(va_arg(args, int));
                put_padded(sink, digits, 1, width, left, ' ');
                break;
            case 's': {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                size_t n = std::strlen(s);
                if (precision >= 0 && n > static_cast<size_t>(precision)) n = static_cast<size_t>(precision);
                put_padded(sink, s, n, width, left, ' ');
                break;
            }
            case '%': sink.put('%'); break;
            case '\0': --f; break;
            default: sink.put('%'); sink.put(*f);
        }
    }
    return static_cast<int>(sink.length);
}

}  // namespace

extern "C" {

int vsnprintf(char* out, size_t size, const char* f, va_list args) {
    Sink sink{out, size ? size - 1 : 0};
    const int n = format(sink, f, args);
    if (size) out[sink.length < size ? sink.length : size - 1] = '\0';
    return n;
}

int snprintf(char* out, size_t size, const char* f, ...) {
    va_list args;
    va_start(args, f);
    const int n = vsnprintf(out, size, f, args);
    va_end(args);
    return n;
}

// The streams are only told apart: fprintf writes to DOS handle 1 or 2.
static int stream_handles[3] = {0, 1, 2};
FILE* stdin = reinterpret_cast<FILE*>(&stream_handles[0]);
FILE* stdout = reinterpret_cast<FILE*>(&stream_handles[1]);
FILE* stderr = reinterpret_cast<FILE*>(&stream_handles[2]);

int vfprintf(FILE* stream, const char* f, va_list args) {
    char text[256];
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(text, sizeof text, f, copy);
    va_end(copy);
    real_dos::write_handle(*reinterpret_cast<int*>(stream), text,
                           n < static_cast<int>(sizeof text) ? static_cast<size_t>(n) : sizeof text - 1);
    return n;
}

int fprintf(FILE* stream, const char* f, ...) {
    va_list args;
    va_start(args, f);
    const int n = vfprintf(stream, f, args);
    va_end(args);
    return n;
}

int printf(const char* f, ...) {
    va_list args;
    va_start(args, f);
    const int n = vfprintf(stdout, f, args);
    va_end(args);
    return n;
}

}  // extern "C"
