/*
 * Builds the row of block buttons with number labels and a selection ring inside a panel that owns
 * them. build fills types_ and buttons_ side by side, so one index serves both, and keeps weak
 * handles to the buttons and the ring. clear forgets these handles but leaves the objects in the
 * panel.
 */
#include "activities/placement3d/BlockPalette.h"

#include "activities/placement3d/Placement3dSettings.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/ui/PaletteStrip.h"

namespace pintalo::placement {

void showColouredStill(DisplayObject& block) {
    auto* clip = dynamic_cast<Clip*>(&block);
    if (!clip) return;
    clip->gotoAndStop(1);
    if (auto* animation = clip->childAs<Clip>("block")) animation->gotoAndStop(animation->numViews());
}

bool BlockPalette::build(SymbolLibrary& symbols, Container& panel, const std::vector<std::string>& types) {
    clear();
    double w = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        auto made = symbols.create(types[i]);
        if (!made) continue;
        made->setName("block_" + types[i]);
        showColouredStill(*made);
        // The first block made sets the unit w; positions, label offsets and the card's size are
        // all multiples of it.
        if (w == 0) w = made->width();
        // Counting buttons made, rather than using i, closes the gap that a skipped type would
        // leave.
        made->setPosition(kPaletteFirst * w + static_cast<double>(buttons_.size()) * kPaletteStep * w, kPaletteFirst * w);
        DisplayObject& button = panel.addChild(std::move(made));
        if (auto label = symbols.create("dispText")) {
            if (auto* box = label->asContainer())
                if (auto* txt = box->childAs<TextField>("txt"))
                    txt->setText(std::to_string(buttons_.size() + 1));
            label->setPosition(button.x(), button.y() + kPaletteLabelBelow * w);
            label->setMouseEnabled(false);
            panel.addChild(std::move(label));
        }
        types_.push_back(types[i]);
        buttons_.push_back(button.weak());
    }
    if (DisplayObject* card = panel.getChildByName("back"); card && w > 0) {
        const double rowWidth = 2 * kPaletteFirst * w + static_cast<double>(buttons_.size() > 0 ? buttons_.size() - 1 : 0) * kPaletteStep * w;
        card->setPosition(0, 0);
        card->setWidth(rowWidth);
        card->setHeight(kPaletteHeight * w);
        // The card's origin need not be its top left corner, so it is shifted by its measured
        // bounds until that corner lies at (0, 0).
        const Rect b = card->getBounds(&panel);
        card->setPosition(card->x() - b.x, card->y() - b.y);
    }
    auto ring = symbols.create("border");
    if (!ring) {
        log::debug("Placement3d: the package has no border symbol for the palette");
        // The buttons and labels are already in place at this point; select and unselect then do
        // nothing, as ring_ is empty.
        return false;
    }
    ring->setPosition(kPaletteFirst * w, kPaletteFirst * w);
    ring->setVisible(false);
    ring->setMouseEnabled(false);
    ring_ = panel.addChild(std::move(ring)).weak();
    return true;
}

void BlockPalette::clear() {
    types_.clear();
    buttons_.clear();
    ring_.reset();
}

DisplayObject* BlockPalette::button(std::size_t i) const { return i < buttons_.size() ? buttons_[i].get() : nullptr; }

void BlockPalette::select(std::size_t i) {
    DisplayObject* b = button(i);
    if (b && ring_) PaletteStrip::moveRing(*ring_, *b);
}

void BlockPalette::unselect() {
    if (ring_) PaletteStrip::hideRing(*ring_);
}

}  // namespace pintalo::placement
