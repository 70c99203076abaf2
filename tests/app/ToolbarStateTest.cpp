/*
 * Checks the byte form of a toolbar layout. The form is an 8-byte header, with the text option in
 * byte 0 and the icon option in byte 4, followed by four bytes per command. It also checks the
 * looked-up button texts, prompts and toolbar definitions.
 */
#include "app/ToolbarButtons.h"
#include "app/ToolbarState.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ToolbarStateTest, LayoutRoundTripAndHeader)
{
    ToolbarLayout layout;
    layout.textOption = 2;
    layout.commands = {ids::frame::kUpOneLevel, 0, ids::frame::kShowFolders, -5};
    // Four commands give 8 + 16 bytes. Zero and negative commands round-trip unchanged.
    const std::vector<std::uint8_t> bytes = EncodeToolbarLayout(layout);
    ASSERT_EQ(bytes.size(), 8u + 4 * 4);
    EXPECT_EQ(bytes[0], 2);
    // -1 is written as the byte 0xFF and decodes back as -1.
    EXPECT_EQ(bytes[4], 0xFF);  // the reserved icon option, -1
    const auto decoded = DecodeToolbarLayout(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->textOption, 2);
    EXPECT_EQ(decoded->iconOption, -1);
    EXPECT_EQ(decoded->commands, layout.commands);
}

// An empty value, a value shorter than the header (7 bytes), or a value that is not the header
// plus whole four-byte commands (10 bytes) decodes to no layout. A bare header of 8 zero bytes is
// a layout with no commands.
TEST(ToolbarStateTest, DamagedValuesAreNoLayout)
{
    EXPECT_FALSE(DecodeToolbarLayout({}));
    EXPECT_FALSE(DecodeToolbarLayout({1, 0, 0, 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(DecodeToolbarLayout(std::vector<std::uint8_t>(10, 0)));
    const auto headerOnly = DecodeToolbarLayout(std::vector<std::uint8_t>(8, 0));
    ASSERT_TRUE(headerOnly);
    EXPECT_TRUE(headerOnly->commands.empty());
}

TEST(ToolbarStateTest, ButtonTextsAndPrompts)
{
    EXPECT_EQ(ButtonText(ids::frame::kUpOneLevel), "Up");
    EXPECT_EQ(ButtonPrompt(ids::frame::kUpOneLevel), "Up one level");
    EXPECT_EQ(ButtonText(ids::frame::kShowPdfOnly), "Show PDF Only");
    // An unknown command has empty text. The folder toolbar defines 15 buttons.
    EXPECT_EQ(ButtonText(4321), "");
    EXPECT_EQ(FolderToolbarDefinition().buttons.size(), 15u);
    EXPECT_EQ(PdfBuildToolbarDefinition().stateName, std::string("PDFBuildToolBarState"));
}

}  // namespace
}  // namespace velmora
