// The screenshot key's pictures: each screenshot takes the next free name in the
// machine's screenshots folder, never writes over a picture that is there, and decodes
// to the picture the renderer draws of the same screen.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/frontend/picture.h"
#include "host/vpc/screen_png.h"
#include "virtual_pc/machine/state.h"

namespace {

namespace fs = std::filesystem;
namespace bda = machine::bda;

struct Screenshots : ::testing::Test {
    std::string dir;
    std::unique_ptr<machine::State> s = std::make_unique<machine::State>();

    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "orvale-screenshot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
        bda::set_display(s->bda, false);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes `text` at the top left in `attr`, with the cursor after it.
    void show(const std::string& text, uint8_t attr) {
        for (size_t i = 0; i < text.size(); ++i) {
            s->video[i * 2] = static_cast<uint8_t>(text[i]);
            s->video[i * 2 + 1] = attr;
        }
        s->bda[bda::kCursorColumn] = static_cast<uint8_t>(text.size());
        s->bda[bda::kCursorRow] = 0;
        s->bda[bda::kCursorStart] = 6;
        s->bda[bda::kCursorEnd] = 7;
    }

    frontend::Picture drawn() const {
        return frontend::screen_picture(s->video, frontend::cursor_look(s->bda), false);
    }

    frontend::Picture decoded(const std::string& path) const {
        frontend::Picture p;
        std::string error;
        EXPECT_TRUE(frontend::read_png(path, p, error)) << error;
        return p;
    }

    std::string save() {
        std::string error;
        std::string path = vpc::save_screenshot(*s, dir, error);
        EXPECT_FALSE(path.empty()) << error;
        return path;
    }
};

TEST_F(Screenshots, EachTakesTheNextNameAndShowsTheScreenOfItsMoment) {
    show("C:\\>DIR", 0x07);
    frontend::Picture first_screen = drawn();
    std::string first = save();
    EXPECT_EQ(first, dir + "/screenshots/screen-001.png");
    show("C:\\WORK>", 0x1E);
    std::string second = save();
    EXPECT_EQ(second, dir + "/screenshots/screen-002.png");
    EXPECT_TRUE(decoded(first) == first_screen);
    EXPECT_TRUE(decoded(second) == drawn());
    EXPECT_FALSE(decoded(second) == first_screen);
}

TEST_F(Screenshots, APictureThatIsThereIsKept) {
    fs::create_directories(dir + "/screenshots");
    std::ofstream(dir + "/screenshots/screen-001.png") << "mine";
    show("A:\\>", 0x07);
    EXPECT_EQ(save(), dir + "/screenshots/screen-002.png");
    std::ifstream in(dir + "/screenshots/screen-001.png");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "mine");
}

TEST_F(Screenshots, AFolderThatCannotBeMadeIsNamed) {
    std::ofstream(dir + "/screenshots") << "a file in the folder's place";
    std::string error;
    EXPECT_EQ(vpc::save_screenshot(*s, dir, error), "");
    EXPECT_NE(error.find(dir + "/screenshots"), std::string::npos) << error;
}

}  // namespace
