#pragma once

#include "models/ContentItem.h"
#include "models/ContentRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Turns the text of the four content files into records. Pure functions of
// their input: every fact they need from elsewhere comes in as an argument.
// Each raises QuveraError for text that is not well-formed XML or whose root
// is not the file's own, so a caller never sees a half-read file.
namespace ContentParser {

// Root "languages", one LanguageRecord per "language" row.
QList<LanguageRecord> parseLanguages(const QByteArray& xml);
// Root "lessons", one LessonRecord per "lesson" row.
QList<LessonRecord> parseLessons(const QByteArray& xml);
// Root "languages", one GrammarRecord per "item" row.
QList<GrammarRecord> parseGrammar(const QByteArray& xml);

// What the item rows are read with.
struct ItemContext {
    QString target;         // target code: column of the standard script, + "1" the phonetic one
    QString nativeCode;     // the records carry "text_" + this
    QString nativeColumn;   // the translation's column (ISOCONVERT of the native code)
    bool westPics = false;  // pictures marked "w" have a variant for this target
    bool havePhonetics = false;
    // Replacement names; absent when the tables have none (the placeholder stays).
    std::optional<QString> languageTarget, languagePhonetic, languageNative;
    std::optional<QString> countryTarget, countryPhonetic, countryNative;
    bool operator==(const ItemContext&) const = default;
};

// One ContentItem per child element of the root, whatever the names, in
// document order. A child that a row lacks gives the empty text.
QList<ContentItem> parseItems(const QByteArray& xml, const ItemContext& context);

// The name rules, also applied by parseItems.
QString pictureName(const QString& id, bool markedW, const ItemContext& context);
void applyPlaceholders(ContentItem& item, const ItemContext& context);

// "lesson_sorting" as a whole number: the leading integer of its text, NaN
// when there is none.
double wholeNumber(const QVariant& value);

} // namespace ContentParser
