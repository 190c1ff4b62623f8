// The part of the C library that the programs and the C++ library headers use: memory
// and string routines, character classes, strtol, errno and abort.
// The C library's headers are not included: their character classes are macros over
// glibc's tables. What is defined here keeps the standard prototypes.
#include <errno.h>
#include <limits.h>
#include <stdbool.h>
#include <stddef.h>

void* memcpy(void* dest, const void* src, size_t n);
int isdigit(int c);
int isalpha(int c);
int isspace(int c);
int isxdigit(int c);
int islower(int c);
int isupper(int c);

// runtime.h's real_dos::fatal, for C.
_Noreturn void __orvale_fatal(const char* text);

void* memcpy(void* dest, const void* src, size_t n) {
    unsigned char* d = (unsigned char*)dest;
    const unsigned char* s = (const unsigned char*)src;
    __asm__ volatile("cld; rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

void* memmove(void* dest, const void* src, size_t n) {
    unsigned char* d = (unsigned char*)dest;
    const unsigned char* s = (const unsigned char*)src;
    if (d <= s || d >= s + n) return memcpy(dest, src, n);
    d += n - 1;
    s += n - 1;
    __asm__ volatile("std; rep movsb; cld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

void* memset(void* dest, int c, size_t n) {
    unsigned char* d = (unsigned char*)dest;
    __asm__ volatile("cld; rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
    return dest;
}

int memcmp(const void* a, const void* b, size_t n) {
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

void* memchr(const void* s, int c, size_t n) {
    const unsigned char* p = (const unsigned char*)s;
    for (size_t i = 0; i < n; ++i)
        if (p[i] == (unsigned char)c) return (void*)(p + i);
    return NULL;
}

size_t strlen(const char* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

size_t strnlen(const char* s, size_t limit) {
    size_t n = 0;
    while (n < limit && s[n]) ++n;
    return n;
}

int strcmp(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return (unsigned char)*a - (unsigned char)*b;
}

char* strchr(const char* s, int c) {
    for (;; ++s) {
        if (*s == (char)c) return (char*)s;
        if (!*s) return NULL;
    }
}

char* strrchr(const char* s, int c) {
    const char* last = NULL;
    for (;; ++s) {
        if (*s == (char)c) last = s;
        if (!*s) return (char*)last;
    }
}

int isdigit(int c) { return c >= '0' && c <= '9'; }
int isalpha(int c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
int isalnum(int c) { return isdigit(c) || isalpha(c); }
int isspace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int isupper(int c) { return c >= 'A' && c <= 'Z'; }
int islower(int c) { return c >= 'a' && c <= 'z'; }
int isxdigit(int c) { return isdigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
int isprint(int c) { return c >= 0x20 && c < 0x7f; }
int toupper(int c) { return islower(c) ? c - 0x20 : c; }
int tolower(int c) { return isupper(c) ? c + 0x20 : c; }

static int error_number;
int* __errno_location(void) { return &error_number; }

long strtol(const char* s, char** end, int base) {
    const char* p = s;
    while (isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] | 0x20) == 'x' && isxdigit(p[2])) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = *p == '0' ? 8 : 10;
    }
    unsigned long value = 0;
    const unsigned long limit = negative ? (unsigned long)LONG_MAX + 1 : LONG_MAX;
    bool any = false, over = false;
    for (;; ++p) {
        int digit;
        if (isdigit(*p)) digit = *p - '0';
        else if (isalpha(*p)) digit = (*p | 0x20) - 'a' + 10;
        else break;
        if (digit >= base) break;
        any = true;
        if (value > (limit - digit) / base) over = true;
        else value = value * base + digit;
    }
    if (end) *end = (char*)(any ? p : s);
    if (over) {
        error_number = ERANGE;
        return negative ? LONG_MIN : LONG_MAX;
    }
    return negative ? (long)(0 - value) : (long)value;
}

void abort(void) { __orvale_fatal("abnormal program termination"); }
