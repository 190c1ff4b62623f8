/* The layout of a DOS program of the real DOS build, and its MZ header.
 *
 * One address space for the 16-bit and the 32-bit code: address 0 is the first byte of
 * the .EXE file (the 32-byte MZ header), so the load module that DOS loads at its
 * load segment starts at address 32. The start-up code (start16.S) makes its real-mode
 * segment and every protected-mode segment begin 32 bytes before the load segment;
 * an address of the link is then the offset in all of them. The real-mode code and its
 * data come first and stay inside the first 64 KB.
 *
 * The link writes the file as it is (--oformat binary): header, code, data. The .bss
 * after it (stacks, the transfer buffer, zeroed data) is the memory the MZ header asks
 * DOS for beyond the file: its minimum and maximum allocation are the same, so the
 * program takes no more conventional memory than it needs, and the heap and any child
 * take theirs from DOS.
 */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start16)

SECTIONS
{
  . = 0;
  .mzheader : { KEEP(*(.mzheader)) }
  . = 32;
  .text16 : { KEEP(*(.text16)) KEEP(*(.data16)) }
  ASSERT(. < 0x10000, "the real-mode part must fit in 64 KB")
  .text : ALIGN(16) { *(.text .text.*) }
  .rodata : ALIGN(16) { *(.rodata .rodata.*) }
  .init_array : ALIGN(4) {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array .ctors .ctors.*))
    __init_array_end = .;
  }
  .data : ALIGN(16) { *(.data .data.*) . = ALIGN(16); }
  _file_end = .;
  .bss (NOLOAD) : ALIGN(16) {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }
  _memory_end = ALIGN(16);
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) *(.debug*) }

  /* MZ header fields (start16.S writes them). */
  _mz_last_page = _file_end % 512;
  _mz_pages = (_file_end + 511) / 512;
  _mz_alloc = (_memory_end - _file_end) / 16 + 1;
  _mz_ip = _start16 - 32;
  _mz_ss = (__rm_stack - 32) / 16;
  _rm_stack_paragraph = __rm_stack / 16;
  _mz_sp = __rm_stack_top - __rm_stack;
  ASSERT(_memory_end < 0xA0000, "a DOS program must fit in conventional memory")
  /* The largest .EXE the build makes (ORVALE_DOS_MAX_SIZE, given with --defsym). */
  ASSERT(_file_end <= __orvale_max_size, "the .EXE is larger than ORVALE_DOS_MAX_SIZE")
}
