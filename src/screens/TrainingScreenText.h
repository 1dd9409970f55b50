#pragma once

#include "models/ContentItem.h"

#include <QString>
#include <QVariantMap>

// What the training screens show of one item, as their picture card, labels
// and list rows bind it: the picture's file, the target text in the chosen
// script, the translation. An absent item shows empty texts and no picture.
namespace TrainingText {

// The family of the list rows' native texts: "NanumGothic" for Korean, else empty (sans).
QString nativeFontFamily();

// Captions of the iOS-look bar buttons in the native language: "Back"
// from the row "back", "Next" from the row "Next (Slideshow)" without its
// parenthesis.
QString backCaption();
QString nextCaption();

// The item's fields as the labels bind them: "target" (the script that
// Settings.targetScriptType names), "native" ("text_" + Settings.nativeISO),
// "image_url" (the picture card's file name, empty when the package lacks
// the file), "audio"; every value empty for a null item.
QVariantMap describe(const ContentItem* item);

} // namespace TrainingText
