// Whole host files: what reads as a file's contents is all of it, or nothing with false.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "virtual_pc/machine/host_file.h"

namespace fs = std::filesystem;

namespace {

class HostFile : public ::testing::Test {
protected:
    HostFile() {
        char tmpl[] = "/tmp/orvale-hostfile-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~HostFile() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(HostFile, ReadsEveryByteOfALargeFile) {
    std::string text;
    for (int i = 0; i < 200000; i++) text += static_cast<char>(i % 251);
    ASSERT_TRUE(machine::write_host_file(dir + "/big", text));
    std::string got = "left over";
    ASSERT_TRUE(machine::read_host_file(dir + "/big", got));
    EXPECT_EQ(got, text);
    EXPECT_EQ(machine::read_host_file(dir + "/big"), text);
}

TEST_F(HostFile, AnEmptyFileIsReadAsEmpty) {
    std::ofstream(dir + "/empty").close();
    std::string got = "left over";
    EXPECT_TRUE(machine::read_host_file(dir + "/empty", got));
    EXPECT_EQ(got, "");
}

TEST_F(HostFile, WhatCannotBeReadThroughIsNotAFile) {
    fs::create_directories(dir + "/folder");
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", dir + "/missing"},
        {"a directory", dir + "/folder"},
    };
    for (const Case& c : cases) {
        std::string got = "left over";
        EXPECT_FALSE(machine::read_host_file(c.path, got)) << c.what;
        EXPECT_EQ(got, "") << c.what;
    }
}

}  // namespace
