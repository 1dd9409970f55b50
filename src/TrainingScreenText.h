#pragma once

#include "models/ContentItem.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// What the training screens show of one item, as their private cards and
// labels need it: the picture's file, the target text in the chosen script
// with its font and size, the translation. An absent item shows empty texts
// and no picture.
namespace TrainingText {

// The picture card's file: "assets/pics/jpg" + lesson version + "pro/" + name
// in the application directory; empty when there is no such file.
QUrl pictureUrl(const QString& imageFile);

// The label sizes step down as the text grows (16-bit code units, strict
// thresholds from the smallest up).
double targetStep(const QString& text);
double nativeStep(const QString& text);
// target step x the script's size factor x Settings.fontSizeMultiplier.
double targetPixelSize(const QString& text);
// native step x Settings.fontSizeMultiplier.
double nativePixelSize(const QString& text);
// The family of the target script; empty where the device's font serves.
QString targetFontFamily();
// The family of native texts: "NanumGothic" for Korean, else empty (sans).
QString nativeFontFamily();

// Captions of the iOS-look bar buttons in the native language: "Back"
// from the row "back", "Next" from the row "Next (Slideshow)" without its
// parenthesis.
QString backCaption();
QString nextCaption();

// The item's fields as the labels bind them: "target" (the script that
// Settings.targetScriptType names), "native" ("text_" + Settings.nativeISO),
// "picture" (URL), "audio"; every value empty for a null item.
QVariantMap describe(const ContentItem* item);

} // namespace TrainingText
