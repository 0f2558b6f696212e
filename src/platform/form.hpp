#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QMenuBar;

namespace lum {

class Forms;

// A top-level window of the program. Its controls live in client(): the area below the
// menu bar, whose size the layouts give in twips. Forms are loaded and unloaded through
// the registry (Forms), which runs Form_Load before anything else touches the window and
// Form_Unload before it goes. Closing the window by its close button unloads it too.
class Form : public QWidget {
    Q_OBJECT
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Parent of the window's controls; its origin is the client area's top left corner.
    QWidget& client() { return *client_; }
    void setMenuBar(QMenuBar& menuBar);
    QMenuBar* menuBar() const { return menuBar_; }

    // Client-area size; the window grows by the menu bar's height.
    void setClientSizeTwips(int width, int height);
    // The window's outer position on the screen.
    int leftTwips() const;
    int topTwips() const;
    void moveToTwips(int left, int top);
    void setBackColor(const QColor& color);
    // Escape clicks this button, as it does the cancel or close button of a dialog.
    void setEscapeButton(QAbstractButton& button);

    // Runs Form_Unload, closes the window and deletes it once control is back in the
    // event loop, so a handler of the window itself may unload it.
    void unload();
    bool isUnloading() const { return unloading_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Each time this window becomes the program's active window, the first showing
    // included; not when the program itself regains the focus.
    virtual void Form_Activate() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Forms;
    void beginUnload();
    int menuHeight() const;
    void placeMenuAndClient();

    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    bool unloading_ = false;
    QPointer<QAbstractButton> escapeButton_;
};

} // namespace lum
