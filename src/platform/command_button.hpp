#pragma once

#include <QPushButton>

namespace lum {

// A push button with a caption. Click() is its Click event: it runs for every click
// except one that comes while the button's own Click handler is still running (waiting
// on a message box, or letting events run during a long task), so a handler never runs
// inside itself.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& objectName, const QString& caption);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool isClickRunning() const { return clickDepth_ > 0; }

    // Disabling the button that has the focus passes the focus on to the next control
    // in the tab order, as a click would leave it: a text box there keeps its text
    // unselected, so the next key typed does not replace it.
    void setEnabled(bool enabled);

signals:
    void Click();

private:
    void raiseClick();

    int clickDepth_ = 0;
};

} // namespace lum
