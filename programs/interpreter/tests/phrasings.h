// Requests in English, several phrasings of each kind (polite forms, filler words,
// lower and mixed case, misspellings), and the exact executor and command tail each
// gives, on a machine whose current directory is C:\WORK on Wednesday, June 15, 1994,
// with the hard disks C: and D:, and C:\WORK\NEW not there. Checked by the parser's
// own test and, through the report's record of started programs, on a machine.
#pragma once

#include <vector>

namespace interpreter::testing {

struct Phrasing {
    const char* request;
    const char* program;
    const char* tail;
};

inline const std::vector<Phrasing> kDeleteFiles = {
        {"delete the BAK files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"Please delete all the backup files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"could you kindly ERASE the .bak files in C:\\WORK?", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delte the bak fiels in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"remove *.bak from c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"get rid of the backups here", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delete C:\\WORK\\*.BAK", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
        {"delete the BAK files in C:\\WORK only", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
        {"delete the BAK files in C:\\WORK and below", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
        {"delete the BAK files everywhere", "FILESCAN.EXE", " [CD +S*.BAK /D"},
        {"delete the BAK and temporary files on drive A", "FILESCAN.EXE", " [A +S*.BAK +S*.TMP +S*.$$$ /D"},
        {"delete all files except the EXE files in C:\\TEMP", "FILESCAN.EXE", " *C:\\TEMP +S*.* -S*.EXE /D"},
        {"delete README.TXT in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +SREADME.TXT /D"},
        {"delete everything on drives A and C", "FILESCAN.EXE", " [AC +S*.* /D"},
};

inline const std::vector<Phrasing> kListAndFindFiles = {
        {"list files", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
        {"show me the text files", "FILESCAN.EXE", " *C:\\WORK +S*.TXT"},
        {"LIST ALL FILES EXCEPT THE EXE FILES IN C:\\DOS", "FILESCAN.EXE", " *C:\\DOS +S*.* -S*.EXE"},
        {"list everything but the BAK and TXT files", "FILESCAN.EXE", " *C:\\WORK +S*.* -S*.BAK -S*.TXT"},
        {"find README.TXT on drives C and D", "FILESCAN.EXE", " [CD +SREADME.TXT"},
        {"where are the documents below C:\\", "FILESCAN.EXE", " *C:\\ +S*.DOC"},
        {"lsit the programs in C:\\DOS but not the COM files", "FILESCAN.EXE", " *C:\\DOS +S*.EXE +S*.COM -S*.COM"},
        {"list the files starting with REP in c:\\work", "FILESCAN.EXE", " *C:\\WORK +SREP*"},
        {"list the XYZ files", "FILESCAN.EXE", " *C:\\WORK +S*.XYZ"},
        {"list files in the current directory only", "FILESCAN.EXE", " #C:\\WORK +S*.*"},
        {"search for *.TXT and *.DOC in REPORTS", "FILESCAN.EXE", " *C:\\WORK\\REPORTS +S*.TXT +S*.DOC"},
        {"list the files on the C drive", "FILESCAN.EXE", " [C +S*.*"},
        {"find the letters everywhere", "FILESCAN.EXE", " [CD +SLETTERS"},
        {"list C:\\DOS", "FILESCAN.EXE", " *C:\\DOS +S*.*"},
    {"list the files on a", "FILESCAN.EXE", " [A +S*.*"},
    {"list the contents of C:\\WORK but not in its subdirectories", "FILESCAN.EXE", " #C:\\WORK +S*.*"},
    {"list the BAK files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.BAK"},
};

inline const std::vector<Phrasing> kHideAndUnhideFiles = {
        {"hide the text files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.TXT }D"},
        {"please make the BAK files in C:\\WORK invisible", "FILESCAN.EXE", " *C:\\WORK +S*.BAK }D"},
        {"Hdie PRIVATE.TXT here", "FILESCAN.EXE", " *C:\\WORK +SPRIVATE.TXT }D"},
        {"unhide the hidden files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"make the files in C:\\WORK visible again", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"reveal the documents on drive C", "FILESCAN.EXE", " [C +S*.DOC {D"},
};

inline const std::vector<Phrasing> kDeleteATree = {
        {"delete the directory C:\\WORK\\OLD", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"remove the folder OLD and everything in it", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"deltree c:\\work\\old", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"delete the direcotry OLD in C:\\WORK one by one", "TREEDEL.EXE", " C:\\WORK\\OLD * $"},
};

inline const std::vector<Phrasing> kMakeGoRenameSummarise = {
        {"make a directory called NEW in C:\\WORK", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
        {"create the folder c:\\work\\new", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
        {"md NEW", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
    {"make a new folder called REPORTS in C:\\WORK", "$KIPMAR$.EXE", " C:\\WORK\\REPORTS $"},
        {"make the directory C:\\WORK\\NEW and go there", "$KIPMAR$.EXE", " C:\\WORK\\NEW * $"},
        {"go to C:\\DOS", "GOTODIR.EXE", " C:\\DOS $"},
        {"cd ..", "GOTODIR.EXE", " C:\\ $"},
        {"please go up one level", "GOTODIR.EXE", " C:\\ $"},
        {"change the directory to \\dos", "GOTODIR.EXE", " C:\\DOS $"},
        {"switch to drive D", "GOTODIR.EXE", " D:\\ $"},
        {"go to the root directory", "GOTODIR.EXE", " C:\\ $"},
        {"go to C:\\WORK\\NEW, creating it", "$KIPMAR$.EXE", " C:\\WORK\\NEW * $"},
        {"go to C:\\DOS, creating it if needed", "GOTODIR.EXE", " C:\\DOS $"},
        {"rename the directory C:\\WORK\\OLD to NEW", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"rename OLD to NEW", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"please renmae c:\\work\\old as new", "RENAMER.EXE", " C:\\WORK\\OLD NEW $"},
        {"change the name of OLD in C:\\WORK to ARCHIVE", "RENAMER.EXE", " C:\\WORK\\OLD ARCHIVE $"},
        {"summarise C:\\WORK", "DIRSUM.EXE", " C:\\WORK $"},
        {"How big is the directory C:\\DOS?", "DIRSUM.EXE", " C:\\DOS $"},
        {"summarize drive C", "DIRSUM.EXE", " C:\\ $"},
        {"how many files are in this directory", "DIRSUM.EXE", " C:\\WORK $"},
        {"how much space does C:\\WORK use", "DIRSUM.EXE", " C:\\WORK $"},
    {"show the summary of C:\\WORK\\REPORTS", "DIRSUM.EXE", " C:\\WORK\\REPORTS $"},
};

inline const std::vector<Phrasing> kFreeSpace = {
        {"how much space is free on drive C", "DISKFREE.EXE", " [C"},
        {"free space on c:", "DISKFREE.EXE", " [C"},
        {"How much room is left on drives C and D?", "DISKFREE.EXE", " [CD"},
        {"how much sapce is there", "DISKFREE.EXE", " [C"},
        {"which drive has the most free space", "DISKFREE.EXE", " [CD /M"},
        {"which drive has the least space left", "DISKFREE.EXE", " [CD /L"},
        {"total free space on all drives", "DISKFREE.EXE", " [CD /T"},
        {"does drive C have more free space than drive D", "DISKFREE.EXE", " [CD /MC"},
        {"compare the free space of C and D", "DISKFREE.EXE", " [CD /M"},
        {"how much space is free in C:\\WORK", "DISKFREE.EXE", " [C"},
};

inline const std::vector<Phrasing> kDates = {
        {"what date is it 10 days from now", "DATECALC.EXE", " 10 6 $"},
        {"what is the date in ten days", "DATECALC.EXE", " 10 6 $"},
        {"what's today's date", "DATECALC.EXE", " 0 3 $"},
        {"What day is it?", "DATECALC.EXE", " 0 3 $"},
        {"what was the date yesterday", "DATECALC.EXE", " -1 2 $"},
        {"tomorow", "DATECALC.EXE", " 1 4 $"},
        {"what date was it three weeks ago", "DATECALC.EXE", " -21 3 $"},
        {"the date in a fortnight please", "DATECALC.EXE", " 14 3 $"},
        {"next friday", "DATECALC.EXE", " 2 5 $"},
        {"what date is next Wednesday", "DATECALC.EXE", " 7 3 $"},
        {"when was last monday", "DATECALC.EXE", " -2 1 $"},
        {"what day of the week is December 25, 1994", "DATECALC.EXE", " 193 0 $"},
        {"how many days until 7/4/94", "DATECALC.EXE", " 19 1 $"},
        {"what date is it a month from now", "DATECALC.EXE", " 30 5 $"},
        {"the day after tomorrow", "DATECALC.EXE", " 2 5 $"},
    {"what is the date today", "DATECALC.EXE", " 0 3 $"},
    {"what day will it be two hundred days from now", "DATECALC.EXE", " 200 0 $"},
    {"what date is it 1 year from now", "DATECALC.EXE", " 365 4 $"},
};

inline const std::vector<Phrasing> kTimeVersionMemoryDirectory = {
        {"what time is it", "SYSINFO.EXE", " /T"},
        {"Tell me the tiem, please", "SYSINFO.EXE", " /T"},
        {"which DOS version is this", "SYSINFO.EXE", " /V"},
        {"ver", "SYSINFO.EXE", " /V"},
        {"how much memory is free", "SYSINFO.EXE", " /M"},
        {"free RAM?", "SYSINFO.EXE", " /M"},
        {"where am I", "SYSINFO.EXE", " /P"},
        {"what is the current directory", "SYSINFO.EXE", " /P"},
};

inline const std::vector<Phrasing> kFormatViewReboot = {
        {"format the diskette in drive A", "FMTDISK.EXE", " A: /D /N"},
        {"format a high density system disk in drive B", "FMTDISK.EXE", " B: /H /B"},
        {"please fromat a: as a bootable low density diskette", "FMTDISK.EXE", " A: /L /B"},
        {"format drive C", "FMTDISK.EXE", " C: /D /N"},   // FMTDISK itself refuses hard disks
        {"view README.TXT", "$VIEWER$.EXE", " C:\\WORK\\README.TXT"},
        {"show me C:\\README.TXT", "$VIEWER$.EXE", " C:\\README.TXT"},
        {"read the file NOTES.TXT in C:\\WORK", "$VIEWER$.EXE", " C:\\WORK\\NOTES.TXT"},
        {"reboot", "$REBOOT$.EXE", " ?"},
        {"restart the computer please", "$REBOOT$.EXE", " ?"},
        {"warm reboot", "$REBOOT$.EXE", " *W"},
        {"please do a cold restart", "$REBOOT$.EXE", " *C"},
};

}  // namespace interpreter::testing
