// The keyboard as DOS's line input (INT 21h/0Ah) reads it, while read_line (console.cpp)
// runs it: an INT 16h hook in real mode that ends the line at once on a break. DOS's
// editor does not end its line on the program's Ctrl-Break (INT 1Bh only notes it, and
// the BIOS leaves a 0000h word that the editor passes over), and DOSBox's takes a
// Ctrl-C as a character; so when a break is noted, or the key read or waiting is the
// break's 0000h word or a Ctrl-C, the hook gives DOS an Enter instead (the 0000h word
// or the Ctrl-C taken out of the buffer), notes that the line was broken and where the
// cursor stood. read_line then puts the cursor back there and gives the break to the
// program's break handling, as a break during any other input.
        .section .data16, "aw"
        .balign 4
        .globl __line_old_int16
__line_old_int16:
        .long 0
        .globl __line_broken     // set when the hook ended the line on a break
__line_broken:
        .byte 0
        .balign 2
        .globl __line_cursor     // the cursor then: row << 8 | column
__line_cursor:
        .short 0

        .section .text16, "ax"
        .code16
        .globl __line_int16
__line_int16:
        cmp $0x00, %ah
        je 1f
        cmp $0x10, %ah
        je 1f
        cmp $0x01, %ah
        je 4f
        cmp $0x11, %ah
        je 4f
        ljmpw *%cs:__line_old_int16
        // A read: the break, or the key, or an Enter for the break's word or a Ctrl-C.
1:      testb $1, %cs:__rm_break
        jnz 2f
        pushfw
        lcallw *%cs:__line_old_int16
        test %ax, %ax
        jz 2f
        cmp $0x03, %al
        je 2f
        iret
2:      movb $1, %cs:__rm_break
        testb $1, %cs:__line_broken
        jnz 3f
        movb $1, %cs:__line_broken
        push %bx
        push %cx
        push %dx
        push %ds
        xor %ax, %ax
        mov %ax, %ds
        mov 0x462, %bh          // the active page
        mov $0x03, %ah
        int $0x10
        mov %dx, %cs:__line_cursor
        pop %ds
        pop %dx
        pop %cx
        pop %bx
3:      mov $0x1c0d, %ax
        iret
        // A peek: an Enter is waiting where the break or its word or a Ctrl-C is.
4:      testb $1, %cs:__rm_break
        jnz 5f
        pushfw
        lcallw *%cs:__line_old_int16
        jz 6f
        test %ax, %ax
        jz 5f
        cmp $0x03, %al
        je 5f
6:      lret $2
5:      mov $0x1c0d, %ax
        test %ax, %ax           // ZF clear: a key is there
        lret $2
