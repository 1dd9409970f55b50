#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// A row of the languages file: one per target language, in the order of LANGUAGES.
struct LanguageRecord {
    QString language_name_en;
    bool phonetics = false;
    QHash<QString, bool> grammar; // native code -> notes exist ("grammar_" + code)
    QString script_example;
    QString phonetic_example;
    QString audio_example;
};

// A row of the lesson list. Row p has lesson number p + 1.
struct LessonRecord {
    QVariant lesson_sorting;      // decoded as the file gives it (a number)
    QHash<QString, QString> name; // native code -> "lesson_Name_" + code
    QString nameIn(const QString& code) const { return name.value(code); }
};

// The grammar notes of one lesson, HTML per native language ("grammar_" + code).
struct GrammarRecord {
    QHash<QString, QString> html;
    QString htmlIn(const QString& code) const { return html.value(code); }
};
