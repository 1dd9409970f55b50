#pragma once

#include <QImage>
#include <QString>

class QQuickWindow;

// One way to take and keep a picture of the stage, for tests, for anyone
// checking a screen by eye, and for the screenshot tour.
namespace Screenshot {

// What the window shows now (rendered anew); null when it cannot be drawn.
QImage grab(QQuickWindow* window);
// Writes a PNG through a temporary file, so a reader never sees half a
// picture and an earlier file stays whole when the write fails; true only
// once every byte is written and the file stands under its name.
bool savePng(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace Screenshot
