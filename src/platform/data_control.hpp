#pragma once

#include "common/lum_error.hpp"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace lum {

class RecordNavigator;

enum class DataArrow { First, Previous, Next, Last };

// The record cursor's face on the window: |< < caption > >|. Each arrow calls the
// navigator; a failure it throws goes to the error handler, so the window can show it.
// Without a navigator, or while inert, the arrows do nothing.
class DataControl : public QWidget {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const LumError&)>;

    DataControl(QWidget* parent, const QString& objectName, const QString& caption);

    void setNavigator(RecordNavigator* navigator) { navigator_ = navigator; }
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    void setInert(bool inert) { inert_ = inert; }
    bool isInert() const { return inert_; }

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Object names "first", "previous", "next", "last" as well, for finding in tests.
    QPushButton& arrowButton(DataArrow arrow);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runArrow(DataArrow arrow);
    int arrowWidth() const;

    QString caption_;
    std::array<QPushButton*, 4> arrows_{};
    RecordNavigator* navigator_ = nullptr;
    ErrorHandler onError_;
    bool inert_ = false;
    int arrowDepth_ = 0;
};

} // namespace lum
