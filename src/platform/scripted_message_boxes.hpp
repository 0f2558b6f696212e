#pragma once

#include "platform/message_boxes.hpp"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace lum {

// Message boxes for tests: each box is recorded and answered at once, Yes/No boxes from
// a queue of answers. With the queue empty a Yes/No box gets its default button, Yes.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    enum class Buttons { Ok, YesNo };
    struct Box {
        std::string title; // UTF-8
        std::string text;
        Buttons buttons;
    };

    void ok(const QString& title, const QString& text) override;
    bool yesNo(const QString& title, const QString& text) override;

    void answerYes() { answers_.push_back(true); }
    void answerNo() { answers_.push_back(false); }
    // Runs while a box is "open", for looking at the windows behind it.
    void setOnShow(std::function<void(const Box&)> onShow) { onShow_ = std::move(onShow); }

    const std::vector<Box>& shown() const { return shown_; }
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear() { shown_.clear(); }

private:
    void record(const QString& title, const QString& text, Buttons buttons);

    std::vector<Box> shown_;
    std::deque<bool> answers_;
    std::function<void(const Box&)> onShow_;
};

} // namespace lum
