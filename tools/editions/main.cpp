// quvera-editions TARGET_TABLES_JSON TEXT_FONT OUT_DIR
// Draws OUT_DIR/<code>72.png for every row of the target table: a rounded
// tile in a colour of its own with the language's code.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

namespace {

constexpr int kSize = 72;

bool fail(const QString& message)
{
    std::fprintf(stderr, "quvera-editions: %s\n", qPrintable(message));
    return false;
}

// Hues spread round the wheel by the golden angle, so neighbours in the
// table never look alike; saturation and value stay in a calm band.
QColor tileColour(int index)
{
    const int hue = int(index * 137.508) % 360;
    return QColor::fromHsv(hue, 150 + (index % 3) * 20, 170 + (index % 2) * 20);
}

QImage drawTile(const QString& code, int index, const QString& family)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF tile(1, 1, kSize - 2, kSize - 2);
    QPainterPath shape;
    shape.addRoundedRect(tile, 16, 16);
    const QColor base = tileColour(index);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, base.lighter(118));
    fill.setColorAt(1, base.darker(112));
    p.fillPath(shape, fill);

    // A speech-bubble mark in the upper right corner, the course's motif.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawEllipse(QPointF(kSize - 10, 10), 26, 26);
    p.setClipping(false);

    QFont font(family);
    font.setPixelSize(25);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 60));
    const QString text = code.toUpper();
    p.drawText(tile.translated(0, 1.5), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, text);

    // A thin line under the code.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(kSize / 2.0 - 12, 52, 24, 3), 1.5, 1.5);
    return image;
}

bool run(const QStringList& args)
{
    QFile table(args[0]);
    if (!table.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[0]));
    const QJsonArray rows = QJsonDocument::fromJson(table.readAll()).object().value(QStringLiteral("rows")).toArray();
    if (rows.isEmpty())
        return fail(QStringLiteral("no target rows in %1").arg(args[0]));
    const int fontId = QFontDatabase::addApplicationFont(args[1]);
    if (fontId < 0)
        return fail(QStringLiteral("cannot load the font %1").arg(args[1]));
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);

    const QDir out(args[2]);
    if (!QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));
    for (int i = 0; i < rows.size(); ++i) {
        const QString code = rows.at(i).toArray().at(0).toString();
        // Codes name files: lower-case letters only.
        static const QRegularExpression letters(QStringLiteral("^[a-z]{2,8}$"));
        if (!letters.match(code).hasMatch())
            return fail(QStringLiteral("row %1: not a target code").arg(i));
        QSaveFile file(out.filePath(code + QStringLiteral("72.png")));
        if (!file.open(QIODevice::WriteOnly) || !drawTile(code, i, family).save(&file, "PNG") || !file.commit())
            return fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quvera-editions TARGET_TABLES_JSON TEXT_FONT OUT_DIR\n");
        return 2;
    }
    return run(args) ? 0 : 1;
}
