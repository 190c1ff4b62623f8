// The extender of a DOS program: its MZ header, the real-mode start, the raw switch
// into 32-bit protected mode and back, the calls of DOS and BIOS services from
// protected mode, the program's real-mode interrupt handlers (INT 1Bh, 23h, 24h), and
// its own terminate address (INT 22h), which every ending of the program passes.
//
// Segments: the real-mode code runs with CS = DS = SS-base = the "base segment", 32
// bytes (two paragraphs) before the load segment, so that an address of the link is its
// offset (dos.ld). The protected-mode segments start at the same linear address
// (image_base) with a 4 GB limit: a pointer is an address of the link, and a linear
// address L (video memory, the BIOS data area, the transfer buffer) is the pointer
// L - image_base, reached by the 32-bit wrap-around of base + offset.
//
// Interrupts are off in protected mode. Each service call switches to real mode with
// interrupts on, so the timer, the keyboard and the disks are served there, by DOS and
// the BIOS, as for any real-mode program; an interrupt that comes while protected-mode
// code runs waits in the interrupt controller until the next call.

#define CODE32 0x08
#define DATA32 0x10
#define CODE16 0x18
#define DATA16 0x20

// Offsets in the register block (the DPMI real-mode call layout).
#define R_EDI 0
#define R_ESI 4
#define R_EBP 8
#define R_EBX 16
#define R_EDX 20
#define R_ECX 24
#define R_EAX 28
#define R_FLAGS 32
#define R_ES 34
#define R_DS 36

// ---------------------------------------------------------------------------------
// The MZ header: no relocations, two paragraphs, as much memory beyond the file as
// the .bss needs, the entry and the first stack (dos.ld computes the fields).
        .section .mzheader, "a"
        .ascii "MZ"
        .short _mz_last_page
        .short _mz_pages
        .short 0                // relocations
        .short 2                // header paragraphs
        .short _mz_alloc        // minimum paragraphs beyond the file
        .short _mz_alloc        // maximum: the same
        .short _mz_ss
        .short _mz_sp
        .short 0                // checksum
        .short _mz_ip
        .short 0                // CS, relative to the load segment
        .short 0x1c             // where relocations would be
        .short 0                // overlay
        .space 4

// ---------------------------------------------------------------------------------
        .section .data16, "aw"
        .balign 8
gdt:    .quad 0
        .short 0xffff, 0        // CODE32: base patched, 4 GB, 32-bit
        .byte 0, 0x9a, 0xcf, 0
        .short 0xffff, 0        // DATA32
        .byte 0, 0x92, 0xcf, 0
        .short 0xffff, 0        // CODE16: 64 KB, 16-bit
        .byte 0, 0x9a, 0x00, 0
        .short 0xffff, 0        // DATA16
        .byte 0, 0x92, 0x00, 0
gdt_end:
        .balign 4
gdtr:   .short gdt_end - gdt - 1
        .long 0
        .balign 4
pm_idtr: .short 32 * 8 - 1
        .long 0
        .balign 4
rm_idtr: .short 0x3ff
        .long 0
        .balign 4
rm_far: .short rm_real          // far pointer of the real-mode re-entry
        .globl __rm_base_segment
__rm_base_segment:
        .short 0
        .globl __rm_psp_segment
__rm_psp_segment:
        .short 0
        .globl __image_base
__image_base:
        .long 0
rm_stack_ptr:                   // SS:SP of the real-mode calls
        .short __rm_stack_top - __rm_stack
        .short 0
pm_esp: .long 0
        .globl __rm_regs
__rm_regs:
        .space 50
        .globl __rm_target      // far address a call goes to (offset, segment)
        .balign 4
__rm_target:
        .long 0
        .globl __rm_is_interrupt
__rm_is_interrupt:
        .byte 0
        .globl __rm_break       // set by INT 1Bh and INT 23h
__rm_break:
        .byte 0
        .globl __rm_critical    // set by INT 24h; then AX, DI and BP:SI it was given
__rm_critical:
        .byte 0
        .balign 2
        .globl __rm_critical_ax
__rm_critical_ax:
        .short 0
        .globl __rm_critical_di
__rm_critical_di:
        .short 0
        .globl __rm_critical_device
__rm_critical_device:
        .short 0, 0
        .globl __rm_old_int1b   // the keyboard break vector to put back at exit
__rm_old_int1b:
        .long 0
        .globl __rm_old_int24   // the critical-error handler the program was given
__rm_old_int24:
        .long 0
        .globl __rm_chain_int24
__rm_chain_int24:
        .byte 1
        .balign 4
        .globl __rm_parent_int22 // where DOS went on after the program ended (PSP:0Ah)
__rm_parent_int22:
        .long 0
        .globl __rm_xms_entry   // the XMS driver's entry, and the heap's block (0: none)
__rm_xms_entry:
        .long 0
        .globl __rm_xms_handle
__rm_xms_handle:
        .short 0
not_real_text:
        .ascii "This program needs a 386 in real mode (no EMM386 or other memory manager in V86 mode).\r\n$"

// ---------------------------------------------------------------------------------
        .section .text16, "ax"
        .code16
        .globl _start16
_start16:
        // DOS enters at CS = load segment: move to the base segment.
        mov %cs, %ax
        sub $2, %ax
        push %ax
        push $1f
        lret
1:      mov %ax, %ds
        mov %ax, __rm_base_segment
        mov %es, __rm_psp_segment
        mov %ax, rm_far + 2
        // A processor in V86 mode (under EMM386) cannot be switched: say so.
        smsw %bx
        test $1, %bl
        jz 2f
        mov $not_real_text, %dx
        mov $0x09, %ah
        int $0x21
        mov $0x4cff, %ax
        int $0x21
2:      // The real-mode stack of the calls: its paragraph in the .bss.
        mov $_rm_stack_paragraph, %bx
        add %ax, %bx
        mov %bx, rm_stack_ptr + 2
        // The segments' base: base segment * 16.
        movzwl %ax, %eax
        shl $4, %eax
        mov %eax, __image_base
        mov $gdt + 8, %bx
        mov $4, %cx
3:      mov %ax, 2(%bx)
        mov %eax, %edx
        shr $16, %edx
        mov %dl, 4(%bx)
        mov %dh, 7(%bx)
        add $8, %bx
        loop 3b
        mov %eax, %edx
        add $gdt, %edx
        mov %edx, gdtr + 2
        mov %eax, %edx
        add $__pm_idt, %edx
        mov %edx, pm_idtr + 2
        // Into protected mode.
        cli
        lgdtl gdtr
        lidtl pm_idtr
        mov %cr0, %eax
        or $1, %al
        mov %eax, %cr0
        ljmpl $CODE32, $start32

// The switch back from a protected-mode call (in the 16-bit protected segment).
rm_switch:
        mov $DATA16, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        mov %ax, %ss
        mov %cr0, %eax
        and $0xfe, %al
        mov %eax, %cr0
        ljmpw *rm_far
rm_real:
        mov %cs, %ax
        mov %ax, %ds
        lss rm_stack_ptr, %sp
        lidtl rm_idtr
        mov __rm_regs + R_ES, %ax
        mov %ax, %es
        mov __rm_regs + R_EDI, %edi
        mov __rm_regs + R_ESI, %esi
        mov __rm_regs + R_EBP, %ebp
        mov __rm_regs + R_EBX, %ebx
        mov __rm_regs + R_EDX, %edx
        mov __rm_regs + R_ECX, %ecx
        mov __rm_regs + R_EAX, %eax
        pushw __rm_regs + R_DS
        testb $1, __rm_is_interrupt
        popw %ds
        sti
        jz 4f
        pushfw                  // an interrupt: flags, then the far call
        cli
4:      lcallw *%cs:__rm_target
        pushfw
        cli
        mov %eax, %cs:__rm_regs + R_EAX
        mov %ecx, %cs:__rm_regs + R_ECX
        mov %edx, %cs:__rm_regs + R_EDX
        mov %ebx, %cs:__rm_regs + R_EBX
        mov %ebp, %cs:__rm_regs + R_EBP
        mov %esi, %cs:__rm_regs + R_ESI
        mov %edi, %cs:__rm_regs + R_EDI
        popw %cs:__rm_regs + R_FLAGS
        mov %ds, %cs:__rm_regs + R_DS
        mov %es, %cs:__rm_regs + R_ES
        mov %cs, %ax
        mov %ax, %ds
        // A child program may have loaded its own tables: load ours again.
        lgdtl gdtr
        lidtl pm_idtr
        mov %cr0, %eax
        or $1, %al
        mov %eax, %cr0
        ljmpl $CODE32, $pm_resume

// INT 1Bh (Ctrl-Break at the keyboard) and INT 23h (DOS's Ctrl-C): noted for the
// protected-mode side, which acts on it after the call (real_dos/dos/breaks.cpp).
        .globl __rm_int1b
__rm_int1b:
        .globl __rm_int23
__rm_int23:
        movb $1, %cs:__rm_break
        iret

// INT 24h. Without a handler of the program (__rm_chain_int24 set) DOS's own handler
// asks; when its answer is Abort, DOS ends the program, and the keyboard break vector
// goes back first. With one, the error is noted and DOS is told to fail the call; the
// protected-mode side then asks the program's handler and retries, fails, ignores or
// ends (real_dos/dos/service.cpp). Where the call cannot fail, it is ignored; where it
// can do neither, it is aborted, as DOS's handler would.
        .globl __rm_int24
__rm_int24:
        testb $1, %cs:__rm_chain_int24
        jz 5f
        pushfw
        lcallw *%cs:__rm_old_int24
        cmp $2, %al
        jne 7f
        call restore_int1b
7:      iret
5:      movb $1, %cs:__rm_critical
        mov %ax, %cs:__rm_critical_ax
        mov %di, %cs:__rm_critical_di
        mov %si, %cs:__rm_critical_device
        mov %bp, %cs:__rm_critical_device + 2
        test $0x08, %ah
        jz 5f
        mov $3, %al
        iret
5:      test $0x20, %ah
        jz 6f
        mov $0, %al
        iret
6:      call restore_int1b
        mov $2, %al
        iret

restore_int1b:
        push %ds
        push %eax
        xor %ax, %ax
        mov %ax, %ds
        mov %cs:__rm_old_int1b, %eax
        mov %eax, 0x1b * 4
        pop %eax
        pop %ds
        ret

// The program's terminate address (PSP:0Ah, start.cpp). DOS comes here after every
// ending of the program: INT 21h/4Ch of the runtime, but also DOS's own Abort at a
// critical error, a Ctrl-Break DOS acts on, or a program ended inside one of its calls.
// DOS has put back INT 22h-24h and freed the program's conventional memory (its bytes
// are still there: nothing has been allocated since); the XMS block is ours to give
// back (unlocked, freed, A20 disabled again), and INT 1Bh. Then on to where DOS would
// have gone, with the registers and flags DOS gave: they are the parent's.
        .globl __rm_int22
__rm_int22:
        pushfw
        push %eax
        push %bx
        push %dx
        cmpw $0, %cs:__rm_xms_handle
        je 1f
        mov $0x0600, %ax
        lcallw *%cs:__rm_xms_entry
        mov $0x0d00, %ax
        mov %cs:__rm_xms_handle, %dx
        lcallw *%cs:__rm_xms_entry
        mov $0x0a00, %ax
        mov %cs:__rm_xms_handle, %dx
        lcallw *%cs:__rm_xms_entry
        movw $0, %cs:__rm_xms_handle
1:      cmpl $0, %cs:__rm_old_int1b
        je 2f
        call restore_int1b
2:      push %ds
        xor %ax, %ax
        mov %ax, %ds
        mov %cs:__rm_parent_int22, %eax
        mov %eax, 0x22 * 4
        pop %ds
        pop %dx
        pop %bx
        pop %eax
        popfw
        ljmpw *%cs:__rm_parent_int22

// ---------------------------------------------------------------------------------
        .section .text.start32, "ax"
        .code32
start32:
        mov $DATA32, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        mov %ax, %ss
        mov $__pm_stack_top, %esp
        // Zero the .bss but the real-mode stack we are not on now.
        cld
        mov $__bss_start, %edi
        mov $__bss_end, %ecx
        sub %edi, %ecx
        xor %eax, %eax
        rep stosb
        // The protected-mode table of the 32 processor exceptions.
        mov $__pm_idt, %edi
        mov $exception_stubs, %edx
        mov $32, %ecx
7:      mov %edx, %eax
        mov %ax, (%edi)
        movw $CODE32, 2(%edi)
        movw $0x8e00, 4(%edi)
        shr $16, %eax
        mov %ax, 6(%edi)
        add $8, %edi
        add $8, %edx
        loop 7b
        call __orvale_start
        hlt

// void __orvale_real_call(void): calls __rm_target in real mode with __rm_regs, and
// gives the registers back in __rm_regs.
        .globl __orvale_real_call
__orvale_real_call:
        pushal
        mov %esp, pm_esp
        ljmp $CODE16, $rm_switch
pm_resume:
        mov $DATA32, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        mov %ax, %ss
        mov pm_esp, %esp
        popal
        ret

// A processor exception: its number and the instruction's address go to
// __orvale_exception (start.cpp), which reports it and ends the program, on a fresh
// stack. One is mended instead: the compiler uses BSWAP (an i486 instruction) for
// some byte shuffles whatever processor it is told of, and on an i386 it is an invalid
// opcode (exception 6); the instruction is then done here and the program goes on.
        .balign 8
exception_stubs:
        .irp n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
        .balign 8
        push $\n
        jmp exception_common
        .endr
exception_common:
        cmpl $6, (%esp)
        je invalid_opcode
report_exception:
        pop %eax
        mov (%esp), %edx
        // Exceptions 8, 10-14 and 17 pushed an error code before the address.
        cmp $8, %eax
        je 8f
        cmp $17, %eax
        je 8f
        cmp $10, %eax
        jb 9f
        cmp $14, %eax
        ja 9f
8:      mov 4(%esp), %edx
9:      mov $DATA32, %cx
        mov %cx, %ds
        mov %cx, %es
        mov %cx, %ss
        mov $__pm_stack_top, %esp
        push %edx
        push %eax
        call __orvale_exception
        hlt

// Exception 6 with the number pushed, then EIP, CS and EFLAGS: BSWAP r32 (0F C8+r) is
// done on the register as pushal saved it (EDI first in memory, EAX last) with the
// i386's rotations, and the program goes on after it; anything else is reported.
invalid_opcode:
        push %ebx
        push %ecx
        mov 12(%esp), %ebx      // the instruction
        cmpb $0x0f, (%ebx)
        jne 1f
        movzbl 1(%ebx), %ecx
        sub $0xc8, %ecx
        jb 1f
        cmp $7, %ecx
        ja 1f
        pop %ecx
        pop %ebx
        add $4, %esp            // the number
        pushal
        mov 32(%esp), %eax      // EIP
        movzbl 1(%eax), %ecx
        sub $0xc8, %ecx
        neg %ecx
        lea 28(%esp,%ecx,4), %ecx
        mov (%ecx), %eax
        xchg %ah, %al
        rol $16, %eax
        xchg %ah, %al
        mov %eax, (%ecx)
        addl $2, 32(%esp)
        popal
        iret
1:      pop %ecx
        pop %ebx
        jmp report_exception

// ---------------------------------------------------------------------------------
        .section .bss.stacks, "aw", @nobits
        .balign 16
        .globl __rm_stack
__rm_stack:
        .space 4096
        .globl __rm_stack_top
__rm_stack_top:
        .balign 16
__pm_stack:
        .space 65536
        .globl __pm_stack_top
__pm_stack_top:
        .balign 8
__pm_idt:
        .space 32 * 8
