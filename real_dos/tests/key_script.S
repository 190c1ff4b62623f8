// RUNCASE.EXE's keyboard hook (real mode): a key of the case's script is typed when
// the program waits for a key with the BIOS buffer empty (INT 16h, 00h or 10h), as the
// virtual PC types its scripted keys. The key word 0000h is a Ctrl-Break, typed as
// DOSBox's keyboard interrupt makes one: the 0000h word in the buffer, then INT 1Bh. When the script has run out and the program
// waits again, the program is ended there (INT 21h/4Ch, code FEh) and RUNCASE reports
// that it was waiting for a key.
        .section .data16, "aw"
        .balign 4
        .globl __case_old_int16
__case_old_int16:
        .long 0
        .globl __case_keys
__case_keys:
        .space 2 * 64
        .globl __case_count
__case_count:
        .short 0
case_next:
        .short 0
        .globl __case_waiting
__case_waiting:
        .byte 0
        .balign 4
        .globl __case_old_int21
__case_old_int21:
        .long 0
        .globl __case_break_calls
__case_break_calls:                     // INT 21h calls until a Ctrl-Break, the last one
        .short 0                        // included; 0: none

        .section .text16, "ax"
        .code16
        .globl __case_int16
__case_int16:
        cmp $0x00, %ah
        je 1f
        cmp $0x10, %ah
        je 1f
        ljmpw *%cs:__case_old_int16
1:      push %ax
        mov $0x01, %ah
        pushfw
        lcallw *%cs:__case_old_int16
        jnz 3f                          // a key is there: the BIOS reads it
        push %bx
        push %cx
        mov %cs:case_next, %bx
        cmp %cs:__case_count, %bx
        jae 4f
        incw %cs:case_next
        shl $1, %bx
        mov %cs:__case_keys(%bx), %cx
        mov $0x05, %ah
        pushfw
        lcallw *%cs:__case_old_int16
        test %cx, %cx
        jnz 5f
        int $0x1b                       // the program's Ctrl-Break handler
5:      pop %cx
        pop %bx
3:      pop %ax
        ljmpw *%cs:__case_old_int16
4:      movb $1, %cs:__case_waiting
        mov $0x4cfe, %ax
        int $0x21

// The INT 21h hook: the call that __case_break_calls counts down to gets a Ctrl-Break
// before DOS runs it, as if typed while the program worked: the 0000h word in the
// buffer, then INT 1Bh.
        .globl __case_int21
__case_int21:
        cmpw $0, %cs:__case_break_calls
        je 6f
        decw %cs:__case_break_calls
        jnz 6f
        push %ax
        push %cx
        mov $0x05, %ah
        xor %cx, %cx
        pushfw
        lcallw *%cs:__case_old_int16
        int $0x1b
        pop %cx
        pop %ax
6:      ljmpw *%cs:__case_old_int21
