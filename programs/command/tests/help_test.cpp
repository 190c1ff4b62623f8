// HELP at the prompt: the list of the programs with an example each, and one program's
// entry of the guide, a screenful at a time. Every program the build makes has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "testing/harness/harness.h"

namespace {

const char* kShell = "C:\\COMMAND.COM";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(Help, ListsEveryBuiltProgramOnALineWithAnExample) {
    harness::Machine m;
    m.install_program("COMMAND.COM", kShell);
    auto r = m.run(std::string(kShell) + " /C HELP");
    EXPECT_EQ(r.exit_code, 0);
    std::vector<std::string> lines = lines_of(r.stdout_text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Orvale DOS programs (HELP NAME shows a program's command line and examples):");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
    // The FILESCAN line: name, what it does, an example that works on the demo machine.
    bool found = false;
    for (const std::string& line : lines)
        if (line.starts_with(" FILESCAN ")) {
            found = true;
            EXPECT_NE(line.find("FILESCAN *C:\\WORK +S*.BAK"), std::string::npos) << line;
        }
    EXPECT_TRUE(found) << r.stdout_text;

    // Every DOS program of the build has its line, and HELP NAME shows its entry.
    for (const auto& entry : std::filesystem::directory_iterator(harness::build_dir() + "/dos")) {
        std::string file = entry.path().filename().string();
        if (!file.ends_with(".EXE") && !file.ends_with(".COM")) continue;  // data files such as LEXICON.DTA
        std::string name = file.substr(0, file.rfind('.'));
        bool listed = false;
        for (const std::string& line : lines) listed = listed || line.starts_with(" " + name + " ");
        EXPECT_TRUE(listed) << file << " has no line in HELP";
        auto one = m.run(std::string(kShell) + " /C HELP " + name, "<Space> <Space> <Space> <Space>");
        EXPECT_EQ(one.exit_code, 0) << file;
        EXPECT_TRUE(one.stdout_text.starts_with(file + " - ")) << one.stdout_text;
    }
}

TEST(Help, ShowsOneEntryAScreenfulAtATime) {
    harness::Machine m;
    m.install_program("COMMAND.COM", kShell);
    // The name with or without its extension, and without the $ around it.
    for (const char* name : {"$VIEWER$", "viewer", "$VIEWER$.EXE"}) {
        SCOPED_TRACE(name);
        auto r = m.run(std::string(kShell) + " /C HELP " + name, "<Space> <Space> <Space>");
        EXPECT_TRUE(r.stdout_text.starts_with("$VIEWER$.EXE - ")) << name << ": " << r.stdout_text;
        // Plain text: no Markdown marks, no pictures.
        EXPECT_EQ(r.stdout_text.find('`'), std::string::npos);
        EXPECT_EQ(r.stdout_text.find("**"), std::string::npos);
        EXPECT_EQ(r.stdout_text.find("!["), std::string::npos);
        EXPECT_EQ(r.stdout_text.find(".png"), std::string::npos);
    }
    // A long entry stops after 23 lines until a key is pressed.
    auto r = m.run(std::string(kShell) + " /C HELP FILESCAN");
    EXPECT_EQ(r.outcome, "waiting-for-key");
    EXPECT_EQ(r.row(25), "Press any key to continue . . .");

    r = m.run(std::string(kShell) + " /C HELP NOSUCH");
    EXPECT_EQ(r.stdout_text, "No help for NOSUCH; HELP lists the programs\r\n");
    EXPECT_EQ(r.exit_code, 1);
}

TEST(Help, EveryCommandOfThePromptAndAskHasAnEntry) {
    harness::Machine m;
    m.install_program("COMMAND.COM", kShell);
    auto r = m.run(std::string(kShell) + " /C HELP");
    std::string all;
    for (const std::string& line : lines_of(r.stdout_text)) all += line + " ";
    const char* commands[] = {"ASK",   "CALL",  "CD",    "CHDIR", "CLS",    "COPY", "DATE", "DEL", "DIR",
                              "ECHO",  "ERASE", "EXIT",  "FOR",   "GOTO",   "HELP", "IF",   "MD",  "MKDIR",
                              "MORE",  "MOVE",  "PATH",  "PAUSE", "PROMPT", "RD",   "REM",  "REN", "RENAME",
                              "RMDIR", "SET",   "SHIFT", "TIME",  "TYPE",   "VER",  "VOL"};
    for (const char* c : commands) {
        auto one = m.run(std::string(kShell) + " /C HELP " + c);
        EXPECT_EQ(one.exit_code, 0) << c;
        EXPECT_EQ(one.stdout_text.find("No help"), std::string::npos) << c << ": " << one.stdout_text;
        EXPECT_GE(lines_of(one.stdout_text).size(), 3u) << c;
    }
    for (const char* c : {"ASK", "COPY", "DIR", "IF", "MOVE", "VOL"})
        EXPECT_TRUE(all.find(std::string(" ") + c + ",") != std::string::npos ||
                    all.find(std::string(" ") + c + ".") != std::string::npos)
            << c << " not in the list: " << all;
    auto one = m.run(std::string(kShell) + " /C HELP ERASE");
    EXPECT_EQ(one.stdout_text, m.run(std::string(kShell) + " /C HELP DEL").stdout_text);
    one = m.run(std::string(kShell) + " /C HELP ASK");
    EXPECT_NE(
        one.stdout_text.find("ASK words...         hands the words to the interpreter ($) directly\r\n"),
        std::string::npos)
        << one.stdout_text;
}

TEST(Help, TheListShowsOnlyExamplesThatWorkOnThisMachine) {
    // SETUP's and $TOBRIN$'s examples need the installation diskette in A:.
    harness::Machine m;
    m.install_program("COMMAND.COM", kShell);
    auto r = m.run(std::string(kShell) + " /C HELP");
    for (const std::string& line : lines_of(r.stdout_text)) {
        if (!line.starts_with(" SETUP ") && !line.starts_with(" $TOBRIN$ ")) continue;
        EXPECT_EQ(line.find("A:\\"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("(with the installation diskette)")) << line;
    }
}

}  // namespace
