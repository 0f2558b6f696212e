/*
 * Builds controls at places given in twips. Each Make function for a single control creates it
 * under its Qt parent, which owns it, so callers must not delete the returned pointer. A label
 * gets its font, alignment, colours and border from a LabelLook, and the two array builders call
 * MakeLabel for each index through the ControlArray factory.
 */
#include "platform/control_builders.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/frame.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/option_button.hpp"
#include "platform/picture_box.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"

namespace lum {

QFont FontSpec::screenFont() const { return LayoutFont(family, points, bold); }

// Like the setters below, this changes the object itself and returns it, so calls chain, as in
// LabelLook{}.centred().bordered(). A chain begun on a temporary must be used or copied within the
// same full expression, because the reference dangles afterwards.
LabelLook& LabelLook::in(const FontSpec& chosen)
{
    font = chosen;
    return *this;
}

LabelLook& LabelLook::centred()
{
    centre = true;
    return *this;
}

LabelLook& LabelLook::on(const QColor& color)
{
    back = color;
    return *this;
}

LabelLook& LabelLook::coloured(const QColor& color)
{
    fore = color;
    return *this;
}

LabelLook& LabelLook::bordered()
{
    border = true;
    return *this;
}

Label* MakeLabel(QWidget& parent, const QString& name, TwipsRect place, const QString& caption, const LabelLook& look)
{
    auto* label = new Label(&parent, name, caption);
    PlaceInTwips(*label, place);
    label->setFont(look.font.screenFont());
    label->setHorizontalAlignment(look.centre ? Qt::AlignHCenter : Qt::AlignLeft);
    // An unset back colour becomes light grey, whereas an unset fore colour leaves the one the
    // label was made with.
    label->setBackColor(look.back.value_or(ToQColor(kLightGrey)));
    if (look.fore)
        label->setForeColor(*look.fore);
    label->setSingleBorder(look.border);
    return label;
}

// The place and caption functions get the array's own index: with first 4 and count 3 they are
// asked for 4, 5 and 6. A count of 0 gives an empty array, a negative one throws
// std::invalid_argument.
ControlArray<Label> MakeLabels(QWidget& parent, const QString& name, int first, int count, const PlaceOf& place,
                               const CaptionOf& caption, const LabelLook& look)
{
    // Capturing by reference is enough here, because the ControlArray constructor makes all its
    // elements before it returns and does not keep the factory.
    return ControlArray<Label>(name, first, count, [&](const QString& objectName, int index) {
        return MakeLabel(parent, objectName, place(index), caption(index), look);
    });
}

ControlArray<Label> MakeListedLabels(QWidget& parent, const QString& name, int first,
                                     const std::vector<LabelEntry>& entries)
{
    return ControlArray<Label>(name, first, static_cast<int>(entries.size()),
                               [&](const QString& objectName, int index) {
                                   // The index starts at first but the list at 0: with first 4,
                                   // element 6 uses entries[2].
                                   const LabelEntry& entry = entries[static_cast<std::size_t>(index - first)];
                                   return MakeLabel(parent, objectName, entry.place, entry.caption, entry.look);
                               });
}

Frame* MakeFrame(QWidget& parent, const QString& name, TwipsRect place, const QString& caption)
{
    auto* frame = new Frame(&parent, name, caption);
    PlaceInTwips(*frame, place);
    frame->setBackColor(ToQColor(kLightGrey));
    return frame;
}

OptionButton* MakeOption(QWidget& parent, QButtonGroup& group, const QString& name, TwipsRect place,
                         const QString& caption, bool selected)
{
    auto* option = new OptionButton(&parent, group, name, caption);
    PlaceInTwips(*option, place);
    option->setBackColor(ToQColor(kLightGrey));
    option->setValue(selected);
    return option;
}

TextBox* MakeTextBox(QWidget& parent, const QString& name, TwipsRect place, const QString& text, const FontSpec& font)
{
    auto* box = new TextBox(&parent, name, text);
    PlaceInTwips(*box, place);
    box->setFont(font.screenFont());
    box->setCentered(true);
    return box;
}

CommandButton* MakeButton(QWidget& parent, const QString& name, TwipsRect place, const QString& caption)
{
    auto* button = new CommandButton(&parent, name, caption);
    PlaceInTwips(*button, place);
    return button;
}

ScrollBar* MakeScrollBar(QWidget& parent, const QString& name, TwipsRect place, Qt::Orientation orientation)
{
    auto* bar = new ScrollBar(orientation, &parent, name);
    PlaceInTwips(*bar, place);
    return bar;
}

// The caller has to choose the background here; labels fall back to light grey, and frames and
// option buttons are always given it.
PictureBox* MakePicture(QWidget& parent, const QString& name, TwipsRect place, const QColor& back)
{
    auto* picture = new PictureBox(&parent, name, back);
    PlaceInTwips(*picture, place);
    return picture;
}

} // namespace lum
