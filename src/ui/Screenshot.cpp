#include "ui/Screenshot.h"

#include <QBuffer>
#include <QQuickWindow>
#include <QSaveFile>

namespace Screenshot {

QImage grab(QQuickWindow* window)
{
    if (!window)
        return {};
    return window->grabWindow();
}

bool savePng(const QImage& image, const QString& path, QString* error)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull() || path.isEmpty())
        return failed(QStringLiteral("no picture"));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return failed(QStringLiteral("the picture cannot be encoded as PNG"));
    }
    // Unbuffered, so that a write the disk refuses fails here and not only as
    // the file is closed, where a buffered QSaveFile would let it pass and put
    // a cut picture in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    if (file.write(png) != png.size() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    // The bytes count only once they are all on the disk under the final name.
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

} // namespace Screenshot
