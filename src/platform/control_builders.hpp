#pragma once

// Controls made at their places as the layouts give them: left, top, width, height in
// twips within the client area of a window, or within the frame that holds them.

#include "platform/control_array.hpp"
#include "platform/twips_geometry.hpp"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QWidget;

namespace lum {

class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class TextBox;

// A font as the layouts name it ("Arial", "Courier New", ...) and its point size.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;

    QFont screenFont() const;
};

// How a label looks: Arial 8.25, left-aligned, on the windows' grey unless told.
struct LabelLook {
    LabelLook& in(const FontSpec& chosen);
    LabelLook& centred();
    LabelLook& on(const QColor& color);
    LabelLook& coloured(const QColor& color);
    LabelLook& bordered();

    FontSpec font;
    bool centre = false;
    std::optional<QColor> back;
    std::optional<QColor> fore;
    bool border = false;
};

Label* MakeLabel(QWidget& parent, const QString& name, TwipsRect place, const QString& caption,
                 const LabelLook& look = {});

using PlaceOf = std::function<TwipsRect(int index)>;
using CaptionOf = std::function<QString(int index)>;

// `count` labels of one array from `first`, each placed and captioned by its index.
ControlArray<Label> MakeLabels(QWidget& parent, const QString& name, int first, int count, const PlaceOf& place,
                               const CaptionOf& caption, const LabelLook& look = {});

// Labels of one array whose places and captions are listed, from index `first`.
struct LabelEntry {
    TwipsRect place;
    QString caption;
    LabelLook look;
};
ControlArray<Label> MakeListedLabels(QWidget& parent, const QString& name, int first,
                                     const std::vector<LabelEntry>& entries);

Frame* MakeFrame(QWidget& parent, const QString& name, TwipsRect place, const QString& caption);
OptionButton* MakeOption(QWidget& parent, QButtonGroup& group, const QString& name, TwipsRect place,
                         const QString& caption, bool selected = false);
// A centred text box.
TextBox* MakeTextBox(QWidget& parent, const QString& name, TwipsRect place, const QString& text, const FontSpec& font);
CommandButton* MakeButton(QWidget& parent, const QString& name, TwipsRect place, const QString& caption);
ScrollBar* MakeScrollBar(QWidget& parent, const QString& name, TwipsRect place,
                         Qt::Orientation orientation = Qt::Horizontal);
PictureBox* MakePicture(QWidget& parent, const QString& name, TwipsRect place, const QColor& back);

} // namespace lum
