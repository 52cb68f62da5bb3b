/*
 * Checks how symbols are found by name across several loaded packages and what unloading one does
 * to names and to living clips. Small SVG texts are read into packages and added to a library,
 * which then creates display objects from them. Both packages of the first test define the same id
 * with different view counts, so the count of a created clip tells which package it came from. The
 * steps of that test build on each other and depend on their order.
 */
#include <gtest/gtest.h>

#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

// A package whose `btn` has `views` views, plus one symbol only it has.
std::shared_ptr<Package> package(const std::string& name, int views, const std::string& own) {
    std::string text = "<svg xmlns='http://www.w3.org/2000/svg'><defs>"
                       "<symbol id='btn' data-views='" + std::to_string(views) + "' data-autoplay='true'>"
                       "<circle r='4'/></symbol><symbol id='" + own + "'/></defs></svg>";
    auto p = readPackageText(text, name);
    EXPECT_TRUE(p);
    return p;
}

// A null object counts as 0 views. The cast is unchecked, so pass only objects made from symbols
// that become clips.
int viewsOf(const std::unique_ptr<DisplayObject>& o) { return o ? static_cast<Clip&>(*o).numViews() : 0; }

TEST(SymbolLibrary, CreatesNamedClipsWithShadowingAndUnloading) {
    // Collects log lines so the test can show that shadowing, has() and unloading log nothing, and
    // that the one failed create() logs exactly once.
    log::CaptureForTest capture;
    SymbolLibrary library;
    auto a = package("A", 2, "onlyA");
    auto b = package("B", 5, "onlyB");
    library.add(a);
    auto made = library.create("btn");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<Clip*>(made.get()), nullptr);
    EXPECT_EQ(made->name(), "btn");
    EXPECT_EQ(made->symbolName(), "btn");
    EXPECT_EQ(viewsOf(made), 2);

    library.add(b);
    // If this left a second entry, B's btn would still answer after the single unload below.
    library.add(b);  // twice is once
    EXPECT_EQ(viewsOf(library.create("btn")), 5);
    EXPECT_TRUE(library.has("onlyA"));
    EXPECT_TRUE(library.has("onlyB"));

    // A clip of B plays while B is loaded and stops when B goes.
    auto fromB = library.create("btn");
    // fromB owns the clip, so the reference stays valid after the package is unloaded. It plays
    // without a play() call because the symbol has data-autoplay.
    auto& clip = static_cast<Clip&>(*fromB);
    ASSERT_TRUE(clip.isPlaying());
    clip.advance();
    EXPECT_EQ(clip.currentView(), 2);
    library.unload(*b);
    EXPECT_FALSE(b->loaded());
    clip.advance();
    // The clip has five views and would have reached 3 if it were still playing.
    EXPECT_EQ(clip.currentView(), 2);
    // A's shadowed symbol is back; B's own is gone.
    EXPECT_EQ(viewsOf(library.create("btn")), 2);
    EXPECT_FALSE(library.has("onlyB"));
    EXPECT_TRUE(a->loaded());
    EXPECT_TRUE(capture.lines().empty());

    // Unloading the earlier package keeps the later one's names.
    library.add(b);
    library.unload(*a);
    EXPECT_EQ(viewsOf(library.create("btn")), 5);
    EXPECT_FALSE(library.has("onlyA"));

    EXPECT_EQ(library.create("onlyA"), nullptr);
    EXPECT_EQ(capture.count("no loaded package has a symbol named 'onlyA'"), 1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(SymbolLibrary, NestedInstancesAreNamedAfterTheirSymbolUnlessTheyHaveAName) {
    auto p = readPackageText("<svg><defs><symbol id='cDot'><circle r='2'/></symbol>"
                             "<symbol id='row'><use href='#cDot'/><use href='#cDot' data-name='last'/></symbol></defs></svg>",
                             "Dots");
    ASSERT_TRUE(p);
    SymbolLibrary library;
    library.add(p);
    auto row = library.create("row");
    ASSERT_TRUE(row);
    auto* c = row->asContainer();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->numChildren(), 2);
    EXPECT_EQ(c->getChildAt(0)->name(), "cDot");
    EXPECT_EQ(c->getChildAt(0)->symbolName(), "cDot");
    EXPECT_EQ(c->getChildAt(1)->name(), "last");
    // data-name changes only the instance's name; the symbol name still tells what it was made
    // from.
    EXPECT_EQ(c->getChildAt(1)->symbolName(), "cDot");
}

}  // namespace
}  // namespace pintalo
