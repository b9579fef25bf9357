#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "tests/cli_runner.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

namespace fs = std::filesystem;

class CliPicture : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zavav-cli-picture-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Cli(std::vector<std::string> args, std::string* err = nullptr) {
        std::ostringstream out;
        std::ostringstream errors;
        const int status = RunCliOn(std::move(args), out, errors);
        if (err != nullptr) {
            *err = errors.str();
        }
        return status;
    }

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        uint32_t At(int x, int y) const {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            return 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
        }
    };

    static Image Read(const fs::path& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        Image out;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            return out;
        }
        image.format = PNG_FORMAT_RGB;
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
        out.rgb.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr);
        return out;
    }

    fs::path dir;
};

TEST_F(CliPicture, WritesTheExactPixelsOfThePage) {
    const fs::path file = dir / "page5.png";
    ASSERT_EQ(Cli({"picture", "--seed", "42", "--model", "quantum", "--page", "5", "--out",
                   file.string()}),
              0);
    PictureFixture f;
    f.RunThenPageForward(42, {Model::kQuantum, Sets::kExcluded}, 5);
    const Image image = Read(file);
    ASSERT_EQ(image.width, kPictureWidth);
    ASSERT_EQ(image.height, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            ASSERT_EQ(image.At(x, y), f.surface.Pixels().At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(CliPicture, ScaleEnlargesWithSharpPixels) {
    const fs::path one = dir / "one.png";
    const fs::path three = dir / "three.png";
    ASSERT_EQ(Cli({"picture", "--seed", "1", "--out", one.string()}), 0);
    ASSERT_EQ(Cli({"picture", "--seed", "1", "--scale", "3", "--out", three.string()}), 0);
    const Image a = Read(one);
    const Image b = Read(three);
    ASSERT_EQ(b.width, 3 * kPictureWidth);
    ASSERT_EQ(b.height, 3 * kPictureHeight);
    for (int y = 0; y < b.height; y += 7) {
        for (int x = 0; x < b.width; ++x) {
            ASSERT_EQ(b.At(x, y), a.At(x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST_F(CliPicture, BadInputLeavesNoFile) {
    const fs::path file = dir / "bad.png";
    const std::vector<std::vector<std::string>> cases = {
        {"picture", "--seed", "1", "--page", "34", "--out", file.string()},
        {"picture", "--seed", "1", "--page", "-1", "--out", file.string()},
        {"picture", "--seed", "1", "--scale", "9", "--out", file.string()},
        {"picture", "--seed", "1", "--scale", "0", "--out", file.string()},
        {"picture", "--seed", "x", "--out", file.string()},
        {"picture", "--seed", "1"},
        {"picture", "--seed", "1", "--out", (dir / "missing" / "p.png").string()},
    };
    for (const auto& args : cases) {
        std::string err;
        EXPECT_EQ(Cli(args, &err), kExitBadInput) << args.back();
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(CliPicture, ADirectoryAsTargetIsRefusedAndKept) {
    const fs::path target = dir / "folder.png";
    fs::create_directories(target);
    std::string err;
    EXPECT_EQ(Cli({"picture", "--seed", "1", "--out", target.string()}, &err), kExitBadInput);
    EXPECT_TRUE(fs::is_directory(target));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(CliPicture, DevicesAreWrittenNotReplaced) {
    EXPECT_EQ(Cli({"picture", "--seed", "1", "--out", "/dev/null"}), 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A full disk: one line with the path and the system's reason.
    std::string err;
    EXPECT_EQ(Cli({"picture", "--seed", "1", "--out", "/dev/full"}, &err), kExitBadInput);
    EXPECT_EQ(err, "zavav-cli: cannot write '/dev/full': No space left on device\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace zavav
