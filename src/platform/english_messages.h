#pragma once

#include <QTranslator>

// The English translation of the texts the engine hands the windows: its numbered messages
// (context "messages") and the few labels it names files and cameras with (context
// "engine"), both looked up by their Japanese text.
class EnglishMessages : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

// The English text of message `id`; null when the message has none.
const char* EnglishMessageText(int id);
