#include "ui/Screenshot.h"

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (!image.save(&file, "PNG")) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    // The bytes count only once they are on the disk under the final name.
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

} // namespace Screenshot
