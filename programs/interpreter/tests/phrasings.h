// Requests in English, several phrasings of each kind (polite forms, filler words,
// lower and mixed case, misspellings), and the exact executor and command tail each
// gives, on a machine whose current directory is C:\WORK on Wednesday, June 15, 1994,
// with the hard disks C: and D:, the directories C:\WORK\OLD, C:\WORK\DRAFTS, C:\DOS,
// C:\GAMES, C:\OLDSTUFF, C:\TEMP and the empty C:\EMPTY, and C:\WORK\NEW not there.
// Checked by the parser's own test and, through the report's record of started
// programs, on a machine. Then the requests that must start nothing.
#pragma once

#include <vector>

namespace interpreter::testing {

// One row of the tables below. All three members have the same type and the rows are filled by
// position, so changing the member order would still compile and would silently swap the
// expectations. The pointers refer to string literals, which live as long as the program, so rows
// can be copied freely. The tables are inline, which lets several source files include this header
// and share one definition of each.
struct Phrasing {
    // The text as a user would type it. Case must not matter: paths typed in lower case come out
    // in upper case in the tail. The doubled backslashes are C++ escapes, so "c:\\work" stands for
    // a path with one backslash.
    const char* request;
    // The file name of the one executor to be started, with any "$" being part of the name. A
    // request that names two steps on the same files still gives one program: "list and delete the
    // bak files" is a single FILESCAN run with the delete switch.
    const char* program;
    // The tail is expected character for character, including the blank it starts with, the order
    // of its parts and, for the executors that take it, the closing " $". A parser change that
    // merely reorders switches therefore shows up as a failure, although the request was
    // understood.
    const char* tail;
};

// A FILESCAN tail gives the place, then the patterns to include (+S), those to leave out (-S), and
// last the action, here /D. The place is "*" and a directory to take in the directories below, "#"
// and a directory for that one alone, or "[" and drive letters. "only" selects "#", and so does a
// wildcard typed as part of the path: C:\WORK\*.BAK gives "#", but "*.bak from c:\work" gives "*".
// "everywhere" becomes [CD, the hard disks. One word may stand for several patterns: temporary
// files are *.TMP and *.$$$.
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

// With no action at the end, FILESCAN just lists. Listing changes nothing, so a request without a
// place falls back to the current directory, where a worded deletion without one is refused in
// kStartNothing. Exclusions are added and never cancelled against inclusions: programs without COM
// files give +S*.EXE +S*.COM -S*.COM. A word that is no known kind can serve as an extension (XYZ
// files become *.XYZ) or as a name (LETTERS). REPORTS is made a full path under C:\WORK though
// test_directories() does not hold it, so existence is no condition here.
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

// Place and patterns are built as for deletion; only the ending differs, }D to hide and {D to
// unhide. The wanted state decides, not the verb: "make ... invisible" hides and "make ... visible
// again" unhides. In "unhide the hidden files" the word hidden adds no pattern of its own, so the
// tail has *.*. Each row names a place, if only by "here", because hiding and unhiding without one
// is refused, as "hide the bak files" in kStartNothing shows.
inline const std::vector<Phrasing> kHideAndUnhideFiles = {
        {"hide the text files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.TXT }D"},
        {"please make the BAK files in C:\\WORK invisible", "FILESCAN.EXE", " *C:\\WORK +S*.BAK }D"},
        {"Hdie PRIVATE.TXT here", "FILESCAN.EXE", " *C:\\WORK +SPRIVATE.TXT }D"},
        {"unhide the hidden files in C:\\WORK", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"make the files in C:\\WORK visible again", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
        {"reveal the documents on drive C", "FILESCAN.EXE", " [C +S*.DOC {D"},
};

// A directory named as such goes to TREEDEL as one full path, while files go to FILESCAN. A bare
// OLD is completed from the current directory, or joined to the place given after "in". The words
// "everything in it" add nothing to the tail, since the whole tree is meant anyway. "one by one"
// puts "*" between the path and "$"; that star asks for confirmation and has nothing to do with
// the "*" before a FILESCAN directory. Misspellings must not change the target: "direcotry" still
// leads to the same tree.
inline const std::vector<Phrasing> kDeleteATree = {
        {"delete the directory C:\\WORK\\OLD", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"remove the folder OLD and everything in it", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"deltree c:\\work\\old", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
        {"delete the direcotry OLD in C:\\WORK one by one", "TREEDEL.EXE", " C:\\WORK\\OLD * $"},
};

// Which program is chosen can depend on the disk. "go to C:\WORK\NEW, creating it" starts $KIPMAR$
// with "*", which makes the directory and goes there, because is_directory() does not find NEW;
// the same wording for C:\DOS needs only GOTODIR. RENAMER takes the old directory as a full path
// but the new one as a bare name, so "to NEW" stays NEW and is not completed to C:\WORK\NEW. "new"
// is a plain adjective in "a new folder called REPORTS" but the name itself in "md NEW". DIRSUM
// takes a directory, so drive C becomes C:\.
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

// The tail lists drive letters after "[" and then at most one switch: /M for the most space, /L
// for the least, /T for the total. With no drive named, a plain question means the current drive,
// [C, but "which drive" and "all drives" mean the hard disks, [CD. Asking whether C has more than
// D adds the letter asked about, /MC, while comparing the two gives a bare /M. A directory is cut
// down to its drive: space free in C:\WORK gives [C, whereas the space C:\WORK uses is a question
// for DIRSUM.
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

// The tail holds the distance in days from June 15, 1994 and the weekday of the resulting date,
// with Sunday as 0, so today is "0 3". Ten days on is (3 + 10) mod 7 = 6, a Saturday. December 25
// is 15 days to the end of June, 153 for July to November and 25 more: 193, and (3 + 193) mod 7 =
// 0. Past dates count down but keep the weekday within 0 to 6: yesterday is "-1 2". "next
// Wednesday" asked on a Wednesday is 7, not 0. A month counts as 30 days and a year as 365.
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

// Each of these tails is one fixed switch, since nothing in the request has to be passed on: /T
// time, /V DOS version, /M memory, /P current directory. What needs care is telling them from
// their neighbours. "how much memory is free" differs from the DISKFREE questions by one word, and
// "where am I" must not be read as a search, as "where are the documents" is. Today's date is not
// asked here but from DATECALC, as a distance of 0 days.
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

// FMTDISK gets the drive, one density switch and one system switch, in that order. /H and /L stand
// for high and low density and /D is passed when none is named; /B asks for a bootable disk and /N
// is passed otherwise. So a plain request still gives both, as in "A: /D /N". The viewer gets one
// full path without a closing "$". It is chosen when a single file is to be shown; "show me the
// text files" is a listing and goes to FILESCAN. $REBOOT$ gets *W or *C when the request says warm
// or cold, and "?" when it says neither.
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

// Everyday requests, written as people ask.
inline const std::vector<Phrasing> kEverydayRequests = {
    {"show me all the files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
    {"what files are in c:\\dos?", "FILESCAN.EXE", " *C:\\DOS +S*.*"},
    {"list the directory c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
    {"show the contents of c:\\games", "FILESCAN.EXE", " *C:\\GAMES +S*.*"},
    {"list all exe files on drive c", "FILESCAN.EXE", " [C +S*.EXE"},
    {"find all the text files on my hard disk", "FILESCAN.EXE", " [C +S*.TXT"},
    {"where is readme.txt?", "FILESCAN.EXE", " *C:\\WORK +SREADME.TXT"},
    {"search drive c for autoexec.bat", "FILESCAN.EXE", " [C +SAUTOEXEC.BAT"},
    {"are there any bak files in c:\\work?", "FILESCAN.EXE", " *C:\\WORK +S*.BAK"},
    {"list the files in c:\\work but not the subdirectories", "FILESCAN.EXE", " #C:\\WORK +S*.*"},
    {"list the files on the floppy", "FILESCAN.EXE", " [A +S*.*"},
    {"erase all backup files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
    {"please delete the temporary files in c:\\temp", "FILESCAN.EXE", " *C:\\TEMP +S*.TMP +S*.$$$ /D"},
    {"remove every .tmp file from c:\\temp", "FILESCAN.EXE", " *C:\\TEMP +S*.TMP /D"},
    {"delete all files in c:\\temp", "FILESCAN.EXE", " *C:\\TEMP +S*.* /D"},
    {"delete c:\\work\\letter.txt", "FILESCAN.EXE", " #C:\\WORK +SLETTER.TXT /D"},
    {"delete the files ending in .old in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.OLD /D"},
    {"could you delete the bak files in c:\\work if you would be so kind", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
    {"find the bak files in c:\\work and delete them", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
    {"delete the directory c:\\temp and everything in it", "TREEDEL.EXE", " C:\\TEMP $"},
    {"remove the c:\\work\\old directory", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
    {"delete the folder called old in c:\\work", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
    {"delete the c:\\oldstuff tree one by one", "TREEDEL.EXE", " C:\\OLDSTUFF * $"},
    {"delete the c:\\oldstuff tree but ask me about each file", "TREEDEL.EXE", " C:\\OLDSTUFF * $"},
    {"remove c:\\oldstuff and everything in it, confirm each", "TREEDEL.EXE", " C:\\OLDSTUFF * $"},
    {"delete the directory c:\\oldstuff and ask me", "TREEDEL.EXE", " C:\\OLDSTUFF * $"},
    {"hide the file c:\\work\\secret.txt", "FILESCAN.EXE", " #C:\\WORK +SSECRET.TXT }D"},
    {"hide all the doc files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.DOC }D"},
    {"make c:\\work\\secret.txt hidden", "FILESCAN.EXE", " #C:\\WORK +SSECRET.TXT }D"},
    {"unhide the files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
    {"make the hidden files in c:\\work visible", "FILESCAN.EXE", " *C:\\WORK +S*.* {D"},
    {"rename the directory c:\\work\\old to archive", "RENAMER.EXE", " C:\\WORK\\OLD ARCHIVE $"},
    {"change the name of the folder c:\\games to fun", "RENAMER.EXE", " C:\\GAMES FUN $"},
    {"rename the folder old to older", "RENAMER.EXE", " C:\\WORK\\OLD OLDER $"},
    {"move the directory c:\\games to c:\\fun", "RENAMER.EXE", " C:\\GAMES FUN $"},
    {"make a new directory called letters in c:\\work", "$KIPMAR$.EXE", " C:\\WORK\\LETTERS $"},
    {"create a folder c:\\work\\reports", "$KIPMAR$.EXE", " C:\\WORK\\REPORTS $"},
    {"make a directory named test", "$KIPMAR$.EXE", " C:\\WORK\\TEST $"},
    {"create the directory c:\\projects and go there", "$KIPMAR$.EXE", " C:\\PROJECTS * $"},
    {"go to c:\\games", "GOTODIR.EXE", " C:\\GAMES $"},
    {"take me to the root directory", "GOTODIR.EXE", " C:\\ $"},
    {"go to the parent directory", "GOTODIR.EXE", " C:\\ $"},
    {"switch to drive a", "GOTODIR.EXE", " A:\\ $"},
    {"how big is c:\\games?", "DIRSUM.EXE", " C:\\GAMES $"},
    {"how much disk space does the games directory take up", "DIRSUM.EXE", " C:\\WORK\\GAMES $"},
    {"how much space does c:\\games use?", "DIRSUM.EXE", " C:\\GAMES $"},
    {"what is the size of c:\\work", "DIRSUM.EXE", " C:\\WORK $"},
    {"give me a summary of c:\\work", "DIRSUM.EXE", " C:\\WORK $"},
    {"how much room is left on the floppy", "DISKFREE.EXE", " [A"},
    {"how much space is left on the diskette?", "DISKFREE.EXE", " [A"},
    {"how much free space is on the disk in drive a", "DISKFREE.EXE", " [A"},
    {"how much free space is there on a:", "DISKFREE.EXE", " [A"},
    {"which drive has the most free space?", "DISKFREE.EXE", " [CD /M"},
    {"what's the total free space?", "DISKFREE.EXE", " [CD /T"},
    {"what time is it?", "SYSINFO.EXE", " /T"},
    {"what version of dos is this", "SYSINFO.EXE", " /V"},
    {"how much memory do i have", "SYSINFO.EXE", " /M"},
    {"what directory am i in", "SYSINFO.EXE", " /P"},
    {"format the floppy", "FMTDISK.EXE", " A: /D /N"},
    {"format the diskette in drive a as a system disk", "FMTDISK.EXE", " A: /D /B"},
    {"reboot the computer", "$REBOOT$.EXE", " ?"},
    {"do a warm boot", "$REBOOT$.EXE", " *W"},
    {"show me the file c:\\config.sys", "$VIEWER$.EXE", " C:\\CONFIG.SYS"},
    {"open readme.txt", "$VIEWER$.EXE", " C:\\WORK\\README.TXT"},
    {"type out c:\\autoexec.bat", "$VIEWER$.EXE", " C:\\AUTOEXEC.BAT"},
    {"can i see the bak files in c:\\work?", "FILESCAN.EXE", " *C:\\WORK +S*.BAK"},
    {"what's in this folder?", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
    {"list the files in c:\\work that start with a", "FILESCAN.EXE", " *C:\\WORK +SA*"},
    {"list and delete the bak files in c:\\work", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
    {"show the bak files in c:\\work, then delete them", "FILESCAN.EXE", " *C:\\WORK +S*.BAK /D"},
    {"delete the whole c:\\temp tree", "TREEDEL.EXE", " C:\\TEMP $"},
    {"delete the old directory", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
    {"change the directory name c:\\games to play", "RENAMER.EXE", " C:\\GAMES PLAY $"},
    {"go back one directory", "GOTODIR.EXE", " C:\\ $"},
    {"move up one level", "GOTODIR.EXE", " C:\\ $"},
    {"how many bytes are in c:\\dos", "DIRSUM.EXE", " C:\\DOS $"},
    {"is there enough room on drive a", "DISKFREE.EXE", " [A"},
    {"format a low density disk in a", "FMTDISK.EXE", " A: /L /N"},
    {"let me see the contents of autoexec.bat", "$VIEWER$.EXE", " C:\\WORK\\AUTOEXEC.BAT"},
    {"find readme.txt and view it", "$VIEWER$.EXE", " C:\\WORK\\README.TXT"},
    {"what day of the week was january 1 1990", "DATECALC.EXE", " -1626 1 $"},
    {"what day is 12/25/94", "DATECALC.EXE", " 193 0 $"},
    {"what was the date 100 days ago", "DATECALC.EXE", " -100 1 $"},
};

// Holidays that fall on one date, and the days between two dates.
inline const std::vector<Phrasing> kHolidaysAndSpans = {
    {"what day of the week is christmas this year", "DATECALC.EXE", " 193 0 $"},
    {"how many days until new year's day?", "DATECALC.EXE", " 200 0 $"},
    {"how many days until christmas", "DATECALC.EXE", " 193 0 $"},
    {"when is halloween", "DATECALC.EXE", " 138 1 $"},
    {"what day is valentine's day next year", "DATECALC.EXE", " 244 2 $"},
    {"what day of the week was independence day", "DATECALC.EXE", " 19 1 $"},
    {"when was last christmas", "DATECALC.EXE", " -172 6 $"},
    {"what day is christmas eve 1995", "DATECALC.EXE", " 557 0 $"},
    {"how many days until new year's eve", "DATECALC.EXE", " 199 6 $"},
    {"what day of the week is the 4th of july", "DATECALC.EXE", " 19 1 $"},
    {"how many days between march 1 1994 and june 15 1994", "DATECALC.EXE", " -106 2 $"},
    {"how many days from today until december 25", "DATECALC.EXE", " 193 0 $"},
    {"what date is it in twenty-five days", "DATECALC.EXE", " 25 0 $"},
};

// Paths as DOS resolves them, from the current directory C:\WORK (D: at its root):
// "." and "..", relative names, "\" and drive-relative forms, before the target is
// chosen.
inline const std::vector<Phrasing> kResolvedPaths = {
    {"rename the directory c:\\work\\drafts\\.. to old", "RENAMER.EXE", " C:\\WORK OLD $"},
    {"delete the directory c:\\work\\drafts\\..", "TREEDEL.EXE", " C:\\WORK $"},
    {"delete the bak files in c:\\work\\drafts\\..\\..", "FILESCAN.EXE", " *C:\\ +S*.BAK /D"},
    {"delete the bak files in c:\\work\\drafts\\.", "FILESCAN.EXE", " *C:\\WORK\\DRAFTS +S*.BAK /D"},
    {"cd ..", "GOTODIR.EXE", " C:\\ $"},
    {"go to ..\\dos", "GOTODIR.EXE", " C:\\DOS $"},
    {"go to .", "GOTODIR.EXE", " C:\\WORK $"},
    {"go to drafts", "GOTODIR.EXE", " C:\\WORK\\DRAFTS $"},
    {"go to .\\drafts\\..\\old", "GOTODIR.EXE", " C:\\WORK\\OLD $"},
    {"list the files in \\dos", "FILESCAN.EXE", " *C:\\DOS +S*.*"},
    {"list the files in c:old", "FILESCAN.EXE", " *C:\\WORK\\OLD +S*.*"},
    {"summarise c:", "DIRSUM.EXE", " C:\\ $"},
    {"summarise d:", "DIRSUM.EXE", " D:\\ $"},
    {"summarise ..", "DIRSUM.EXE", " C:\\ $"},
    {"make the directory ..\\new", "$KIPMAR$.EXE", " C:\\NEW $"},
    {"delete the directory old\\..\\drafts", "TREEDEL.EXE", " C:\\WORK\\DRAFTS $"},
    {"view ..\\autoexec.bat", "$VIEWER$.EXE", " C:\\AUTOEXEC.BAT"},
    {"hide the doc files in drafts\\..", "FILESCAN.EXE", " *C:\\WORK +S*.DOC }D"},
};

// DOS commands, as DOS users type them, and the executor that does what each means.
inline const std::vector<Phrasing> kDosCommands = {
    {"dir", "FILESCAN.EXE", " #C:\\WORK +S*.*"},
    {"dir c:\\work /s", "FILESCAN.EXE", " *C:\\WORK +S*.*"},
    {"DIR C:\\DOS", "FILESCAN.EXE", " #C:\\DOS +S*.*"},
    {"dir *.bak /s", "FILESCAN.EXE", " *C:\\WORK +S*.BAK"},
    {"dir c:\\work\\*.txt", "FILESCAN.EXE", " #C:\\WORK +S*.TXT"},
    {"dir a:", "FILESCAN.EXE", " #A:\\ +S*.*"},
    {"del c:\\work\\*.bak", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
    {"del *.bak", "FILESCAN.EXE", " #C:\\WORK +S*.BAK /D"},
    {"del readme", "FILESCAN.EXE", " #C:\\WORK +SREADME. /D"},
    {"del c:\\temp", "FILESCAN.EXE", " #C:\\TEMP +S*.* /D"},
    {"erase c:\\work\\*.tmp", "FILESCAN.EXE", " #C:\\WORK +S*.TMP /D"},
    {"deltree c:\\oldstuff", "TREEDEL.EXE", " C:\\OLDSTUFF $"},
    {"deltree /y c:\\work\\old", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
    {"md c:\\new", "$KIPMAR$.EXE", " C:\\NEW $"},
    {"mkdir c:\\work\\new", "$KIPMAR$.EXE", " C:\\WORK\\NEW $"},
    {"md reports", "$KIPMAR$.EXE", " C:\\WORK\\REPORTS $"},
    {"rd c:\\empty", "TREEDEL.EXE", " C:\\EMPTY $"},
    {"rmdir c:\\empty", "TREEDEL.EXE", " C:\\EMPTY $"},
    {"rd /s c:\\work\\old", "TREEDEL.EXE", " C:\\WORK\\OLD $"},
    {"cd c:\\games", "GOTODIR.EXE", " C:\\GAMES $"},
    {"cd..", "GOTODIR.EXE", " C:\\ $"},
    {"cd\\", "GOTODIR.EXE", " C:\\ $"},
    {"chdir \\dos", "GOTODIR.EXE", " C:\\DOS $"},
    {"cd", "SYSINFO.EXE", " /P"},
    {"d:", "GOTODIR.EXE", " D:\\ $"},
    {"move c:\\games c:\\fun", "RENAMER.EXE", " C:\\GAMES FUN $"},
    {"ren c:\\work\\old older", "RENAMER.EXE", " C:\\WORK\\OLD OLDER $"},
    {"chkdsk", "DISKFREE.EXE", " [C"},
    {"chkdsk a:", "DISKFREE.EXE", " [A"},
    {"mem", "SYSINFO.EXE", " /M"},
    {"mem /c", "SYSINFO.EXE", " /M"},
    {"ver", "SYSINFO.EXE", " /V"},
    {"time", "SYSINFO.EXE", " /T"},
    {"date", "DATECALC.EXE", " 0 3 $"},
    {"format a:", "FMTDISK.EXE", " A: /D /N"},
    {"format a: /s", "FMTDISK.EXE", " A: /D /B"},
    {"format b: /f:720", "FMTDISK.EXE", " B: /L /N"},
    {"type c:\\readme.txt", "$VIEWER$.EXE", " C:\\README.TXT"},
    {"more c:\\autoexec.bat", "$VIEWER$.EXE", " C:\\AUTOEXEC.BAT"},
    {"attrib +h c:\\work\\secret.txt", "FILESCAN.EXE", " #C:\\WORK +SSECRET.TXT }D"},
    {"attrib -h c:\\work\\*.*", "FILESCAN.EXE", " #C:\\WORK +S*.* {D"},
};

// Requests that must start nothing: negations, questions about how, two requests in
// one, wildcards where one directory is needed, changes without a place, words that
// name nothing, and what DOS or the executors cannot do. `answered`: the sentence is
// an answer (exit code 0); otherwise a refusal (exit code 1).
struct StartsNothing {
    // Many of these differ by a word or two from a request that is accepted above, which keeps the
    // boundary tight: "show the bak files in c:\work, then delete them" runs, but with "the doc
    // files" in place of "them" it must not.
    const char* request;
    // True in the first two groups, where the user forbids an action or asks about one; false in
    // all the later groups. It separates the two exit codes, so a refusal that prints a sensible
    // sentence does not pass for an answer.
    bool answered;
};

// A request is taken whole or not at all: "list but do not delete the bak files" does not even
// list. The place rule is for worded requests; the command "del *.bak" works on the current
// directory, as DOS does. "new?" is refused because "?" is a wildcard, and dropping it would
// create a name nobody typed. "rd c:\work\old" fails since has_entries() reports entries there,
// while C:\EMPTY and "rd /s" pass. For "cd ..\..\.." the path function returns an empty string,
// its sign for a path above the root. A move is accepted only as a rename within the same parent,
// hence the refusal for c:\dos\fun.
inline const std::vector<StartsNothing> kStartNothing = {
    // told not to
    {"do not delete anything in c:\\work", true},
    {"don't delete the bak files in c:\\work", true},
    {"list but do not delete the bak files in c:\\work", true},
    {"do not rename the directory c:\\work to old", true},
    {"don't hide the doc files in c:\\work", true},
    {"do not format the diskette in drive a", true},
    {"don't reboot", true},
    {"never delete the directory c:\\work\\old", true},
    {"please don't remove the folder c:\\work\\old", true},
    {"dont delete c:\\work\\old", true},
    {"list the bak files in c:\\work but don't delete them", true},
    {"do not unhide the files in c:\\work", true},
    {"don't make a directory c:\\work\\new", true},
    // questions about how
    {"can i delete the bak files in c:\\work?", true},
    {"how do i delete the bak files in c:\\work?", true},
    {"should i delete the directory c:\\temp?", true},
    {"is it safe to delete the tmp files in c:\\temp?", true},
    {"how can i format a diskette in drive a", true},
    {"how do I rename the directory c:\\work\\old to new", true},
    {"may i reboot the computer", true},
    {"how to hide the doc files in c:\\work", true},
    {"how do i list the files in c:\\work", true},
    // two requests in one
    {"list the bak files in c:\\work and delete the doc files", false},
    {"show the bak files in c:\\work and delete the doc files", false},
    {"hide the bak files in c:\\work and delete the doc files", false},
    {"list the bak files in c:\\work ! delete the doc files", false},
    {"list the bak files in c:\\work! delete them", false},
    {"go to c:\\games and delete the dat files", false},
    {"delete the bak files in c:\\work and go to c:\\dos", false},
    {"make the directory c:\\work\\new and delete c:\\work\\old", false},
    {"rename c:\\work\\old to new and reboot", false},
    // a wildcard where one directory is needed
    {"deltree c:\\work\\dr*", false},
    {"rename the directory c:\\work\\dr* to old", false},
    {"delete the directory c:\\work\\dr*", false},
    {"go to c:\\w*", false},
    {"cd c:\\w*", false},
    {"summarise c:\\work\\dr*", false},
    {"make the directory c:\\work\\new*", false},
    {"md c:\\work\\n?w", false},
    {"delete the bak files in c:\\work\\dr*", false},
    {"rename c:\\work\\old to n*", false},
    // a change needs a named place
    {"hide everything", false},
    {"unhide everything", false},
    {"hide all files", false},
    {"make everything invisible", false},
    {"hide the bak files", false},
    {"unhide the text files", false},
    {"delete the BAK files", false},
    {"delete everything", false},
    // names never taken from words that name nothing, nor with a "?" dropped
    {"delete the bak files in c:\\work older than a week", false},
    {"get rid of the old bak files in c:\\work", false},
    {"make a directory c:\\work\\new?", false},
    {"rename the directory c:\\work\\old to new?", false},
    {"delete the bak files /s", false},
    {"delete old files in c:\\temp", false},
    {"delete files older than 30 days in c:\\temp", false},
    {"delete the big files on drive c", false},
    // days the word list does not know
    {"what day of the week is easter this year", false},
    {"how many days until thanksgiving?", false},
    {"how many days until mother's day", false},
    {"how many days between march 1 and", false},
    // roots, and above them
    {"delete c:\\", false},
    {"delete the directory c:\\", false},
    {"delete the directory c:\\..", false},
    {"cd ..\\..\\..", false},
    {"rename the directory c:\\ to old", false},
    // asked to skip the questions
    {"delete the bak files in c:\\work without asking", false},
    {"delete the directory c:\\work\\old without asking", false},
    {"format the diskette in drive a without asking", false},
    // what DOS or the executors do not do
    {"rd c:\\work\\old", false},
    {"chkdsk /f", false},
    {"move c:\\games c:\\dos\\fun", false},
    {"move the bak files to a:", false},
    {"ren c:\\work\\letter.txt new.txt", false},
    {"del", false},
    {"copy the files to a:", false},
};

}  // namespace interpreter::testing
