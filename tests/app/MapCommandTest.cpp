// `velmora map` on the fixture content: a PNG and an SVG of the plan with the runs over it, and the
// usage errors for a picture of another kind and a level the list does not hold. What the plan holds
// is the plan's test; here the pictures are written, are of their kind and grow with the runs. The
// built program draws them, as the drawing is a module that it loads.
#include "app/MapCommand.h"

#include "app/ExitStatus.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>

namespace {

using namespace AppTest;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture's height from its PNG header, which follows the signature and the header chunk's start.
int PngHeight(const std::string& png) {
    int height = 0;
    for (int i = 20; i < 24; ++i)
        height = height * 256 + static_cast<unsigned char>(png[static_cast<std::size_t>(i)]);
    return height;
}

class MapCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Velmora::App::MapCommand::DrawingBuilt())
            GTEST_SKIP() << "built without the map's drawing library";
    }

    // `velmora map` of the fixture content into the picture `file` of the test's folder.
    RunOutput Map(const std::string& file, const std::string& arguments = "") const {
        return RunProgram("map --content " + FixtureContent().string() + " --out " + Picture(file).string() +
                              " " + arguments,
                          directory);
    }
    std::filesystem::path Picture(const std::string& file) const { return directory.path() / file; }

    TemporaryFolder directory;
};

TEST_F(MapCommandTest, WritesAPngOfThePlanAndTallerWithTheRunsLegend) {
    const RunOutput plain = Map("plain.png");
    ASSERT_EQ(plain.status, Velmora::App::Complete) << plain.err;
    EXPECT_THAT(plain.out, HasSubstr("(Short1, "));
    const RunOutput runs = Map("runs.png", "--level Short2 --runs --skills 0,1");
    ASSERT_EQ(runs.status, Velmora::App::Complete) << runs.err;
    EXPECT_THAT(runs.out, HasSubstr("(Short2, "));
    EXPECT_THAT(runs.out, HasSubstr("skill 1.00 won in"));

    const std::string png = FileText(Picture("plain.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_THAT(png, StartsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_GT(PngHeight(FileText(Picture("runs.png"))), PngHeight(png));
}

TEST_F(MapCommandTest, WritesAnSvgWithItsText) {
    const RunOutput map = Map("plan.svg");
    ASSERT_EQ(map.status, Velmora::App::Complete) << map.err;
    const std::string svg = FileText(Picture("plan.svg"));
    EXPECT_THAT(svg, HasSubstr("<svg"));
    // The title's and the legend's letters are drawn as glyphs.
    EXPECT_THAT(svg, HasSubstr("glyph"));
}

TEST_F(MapCommandTest, RefusesAnotherKindOfPictureAndALevelTheListDoesNotHold) {
    const RunOutput jpeg = Map("plan.jpg");
    EXPECT_EQ(jpeg.status, Velmora::App::UsageError);
    EXPECT_THAT(jpeg.err, HasSubstr("--out must name a .png or .svg file"));
    const RunOutput level = Map("plan.png", "--level Short9");
    EXPECT_EQ(level.status, Velmora::App::UsageError);
    EXPECT_THAT(level.err, HasSubstr("--level Short9: the level list holds Short1, Short2"));
    EXPECT_FALSE(std::filesystem::exists(Picture("plan.png")));
}

} // namespace
