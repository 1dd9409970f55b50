// quvera-art: draws the interface artwork into PNG files.
//   quvera-art ICON_FONT TEXT_FONT ICONS_JSON OUT_DIR
// Icons go to OUT_DIR/icons/<name>-<dpi>.png (black glyphs on transparent, so
// QML can colour them), pictures to OUT_DIR/pictures/.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Loads two fonts and a JSON table, draws one glyph image per icon and density, then paints the
// logo and the background from fixed coordinates. Sizes in the table and in the drawing code are
// layout units at 240 dpi, so a picture's scale is its density divided by this constant. main
// checks the arguments and hands them to run, which loads everything before it draws. Each failure
// is reported through fail and passed up as false; the first one ends the run, and images already
// written stay.
constexpr int kLayoutDpi = 240;

// Returns false in every case, so a caller can report and leave in one statement, or chain it
// after || as save does.
bool fail(const QString& message)
{
    std::fprintf(stderr, "quvera-art: %s\n", qPrintable(message));
    return false;
}

bool save(const QImage& image, const QString& path)
{
    // The result is not looked at here: a folder that could not be made shows up as a failed save
    // on the next line.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG") || fail(QStringLiteral("cannot write %1").arg(path));
}

// Makes a clear image of layoutSize times scale, rounded to whole pixels: 300 x 250 at 320/240
// gives 400 x 333. The caller must give its painter the same scale for layout coordinates to fit.
QImage canvas(QSizeF layoutSize, double scale)
{
    QImage image(qRound(layoutSize.width() * scale), qRound(layoutSize.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    return image;
}

// The glyph is a ligature name that the font turns into one symbol. For px 48 the width limit is
// 52.8, which leaves a little slack for rounding; the check comes before drawing, so a bad name
// writes no file.
bool drawIcon(const QString& family, const QString& glyph, int px, const QString& path)
{
    QFont font(family);
    font.setPixelSize(px);
    // A name the font has no ligature for is drawn as letters, far wider than one em.
    if (QFontMetricsF(font).horizontalAdvance(glyph) > px * 1.1)
        return fail(QStringLiteral("the icon font has no glyph \"%1\"").arg(glyph));
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, glyph);
    // Drawing is finished before save reads the image.
    p.end();
    return save(image, path);
}

// The tail runs from the left of tailBase to the tip and back in two curves. tailBase should lie
// just inside the body, as in the logo, where it is at y 140 and the body ends at 144; otherwise a
// gap could open between them. Uniting the two shapes gives one outline, so a stroked bubble shows
// no line across the root of its tail.
QPainterPath bubble(const QRectF& body, double radius, QPointF tailBase, QPointF tailTip, double tailWidth)
{
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    QPainterPath tail;
    tail.moveTo(tailBase.x() - tailWidth / 2, tailBase.y());
    tail.quadTo(tailBase.x() - tailWidth / 4, (tailBase.y() + tailTip.y()) / 2, tailTip.x(), tailTip.y());
    tail.quadTo(tailBase.x() + tailWidth / 8, (tailBase.y() + tailTip.y()) / 2, tailBase.x() + tailWidth / 2,
                tailBase.y());
    tail.closeSubpath();
    return path.united(tail).simplified();
}

// A small landscape (sun and two hills) clipped to a rounded frame.
void drawFramedPicture(QPainter& p, const QRectF& frame, double radius, bool withSky)
{
    QPainterPath clip;
    clip.addRoundedRect(frame, radius, radius);
    // The clip, pen and brush set below are undone by restore, so the caller's painter state
    // survives.
    p.save();
    p.setClipPath(clip);
    p.fillPath(clip, withSky ? QColor(0xE8F5FC) : QColor(Qt::white));
    const double w = frame.width(), h = frame.height();
    const QPointF o = frame.topLeft();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFC94A));
    // Both radii come from the width, which keeps the sun round in a frame that is not square.
    p.drawEllipse(QPointF(o.x() + w * 0.74, o.y() + h * 0.30), w * 0.11, w * 0.11);
    QPainterPath back;
    back.moveTo(o.x(), o.y() + h);
    back.lineTo(o.x(), o.y() + h * 0.72);
    back.quadTo(o.x() + w * 0.30, o.y() + h * 0.28, o.x() + w * 0.62, o.y() + h * 0.70);
    back.lineTo(o.x() + w * 0.62, o.y() + h);
    back.closeSubpath();
    p.setBrush(QColor(0x7CCB6E));
    p.drawPath(back);
    // Must follow the back hill: that one ends in a vertical edge at 0.62 of the width, from 0.70
    // of the height down, and this hill, about 0.61 there, hides it.
    QPainterPath front;
    front.moveTo(o.x() + w * 0.22, o.y() + h);
    front.quadTo(o.x() + w * 0.62, o.y() + h * 0.40, o.x() + w, o.y() + h * 0.66);
    front.lineTo(o.x() + w, o.y() + h);
    front.closeSubpath();
    p.setBrush(QColor(0x46A45A));
    p.drawPath(front);
    p.restore();
}

// The course mark: a speech bubble holding a picture, and the word below.
QImage drawLogo(const QString& textFamily, double scale)
{
    const QSizeF size(300, 250);
    QImage image = canvas(size, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    const QPainterPath mark = bubble(QRectF(62, 8, 176, 136), 34, QPointF(108, 140), QPointF(86, 176), 40);
    // The shadow goes first, 5 units lower, so that only its lower rim shows under the mark.
    p.fillPath(mark.translated(0, 5), QColor(20, 60, 90, 45));
    // The gradient spans the mark from the top of the body at 8 to the tip of the tail at 176.
    QLinearGradient blue(0, 8, 0, 176);
    blue.setColorAt(0, QColor(0x55AEDA));
    blue.setColorAt(1, QColor(0x2C7BA6));
    p.fillPath(mark, blue);
    // A soft sheen on the upper half keeps the mark from looking flat.
    QPainterPath sheen;
    sheen.addRoundedRect(QRectF(70, 14, 160, 56), 28, 28);
    QLinearGradient shine(0, 14, 0, 70);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(sheen, shine);

    // The white mount is 6 units larger on each side than the picture drawn into it.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(96, 34, 108, 84), 12, 12);
    p.fillPath(frame, Qt::white);
    drawFramedPicture(p, QRectF(102, 40, 96, 72), 8, true);

    QFont font(textFamily);
    // The painter's scale applies to text too: 50 units become about 67 pixels at 320 dpi.
    font.setPixelSize(50);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 102);
    p.setFont(font);
    // White over a soft shadow: the mark stands on the blue screen background.
    const QRectF line(0, 178, size.width(), 68);
    p.setPen(QColor(16, 52, 78, 120));
    p.drawText(line.translated(0, 2), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Quvera"));
    p.setPen(Qt::white);
    p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Quvera"));
    return image;
}

// A soft scene weighted to its lower right corner, where it is placed: hills,
// a sun and two speech bubbles. Shown faded, so the colours are full here.
QImage drawBackground(double scale)
{
    const QSizeF size(360, 300);
    QImage image = canvas(size, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);

    // Both stops share one colour, 0xA9D4EA being 169, 212, 234, and only the alpha falls, so the
    // glow fades without changing hue. It ends 300 units out, which leaves the upper left corner
    // clear.
    QRadialGradient glow(QPointF(330, 290), 300);
    glow.setColorAt(0, QColor(0xA9D4EA));
    glow.setColorAt(1, QColor(169, 212, 234, 0));
    p.setBrush(glow);
    p.drawRect(QRectF(QPointF(0, 0), size));

    p.setBrush(QColor(0xFFD36B));
    p.drawEllipse(QPointF(300, 74), 28, 28);

    // The three hills are painted from back to front. Each starts further right (40, 120, 210) and
    // meets the right edge lower (190, 235, 262), so a strip of every one stays visible; another
    // order would bury the nearer ones.
    QPainterPath far;
    far.moveTo(40, 300);
    far.cubicTo(120, 200, 210, 170, 360, 190);
    far.lineTo(360, 300);
    far.closeSubpath();
    p.setBrush(QColor(0xA6D3EA));
    p.drawPath(far);
    QPainterPath mid;
    mid.moveTo(120, 300);
    mid.cubicTo(190, 230, 280, 215, 360, 235);
    mid.lineTo(360, 300);
    mid.closeSubpath();
    p.setBrush(QColor(0x6FB3D8));
    p.drawPath(mid);
    QPainterPath near;
    near.moveTo(210, 300);
    near.cubicTo(260, 262, 320, 255, 360, 262);
    near.lineTo(360, 300);
    near.closeSubpath();
    p.setBrush(QColor(0x3B8CB6));
    p.drawPath(near);

    // An outlined bubble with a line of "words", and a filled one with a picture.
    const QPainterPath talk = bubble(QRectF(176, 104, 112, 76), 24, QPointF(262, 178), QPointF(280, 204), 26);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x3B8CB6), 5));
    p.drawPath(talk);
    // The outline was for the talking bubble alone; without this reset the shapes below would get
    // it too.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B8CB6));
    // The dots fall at x 208, 232 and 256, centred on the bubble, whose middle is 176 + 112 / 2 =
    // 232.
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(QPointF(208 + k * 24, 142), 7, 7);

    const QPainterPath show = bubble(QRectF(92, 150, 92, 70), 20, QPointF(116, 218), QPointF(100, 240), 24);
    p.setBrush(QColor(0x2F7EAA));
    p.drawPath(show);
    drawFramedPicture(p, QRectF(108, 162, 60, 46), 6, true);

    p.setBrush(QColor(0x8CC3E0));
    p.drawEllipse(QPointF(150, 96), 6, 6);
    p.drawEllipse(QPointF(320, 140), 5, 5);
    p.drawEllipse(QPointF(70, 236), 4, 4);
    return image;
}

// Needs exactly the four arguments that main has counted, and a living QGuiApplication for the
// font database.
bool run(const QStringList& args)
{
    const int fontId = QFontDatabase::addApplicationFont(args[0]);
    const int textId = QFontDatabase::addApplicationFont(args[1]);
    if (fontId < 0 || textId < 0)
        return fail(QStringLiteral("cannot load the fonts"));
    const QString iconFamily = QFontDatabase::applicationFontFamilies(fontId).value(0);
    const QString textFamily = QFontDatabase::applicationFontFamilies(textId).value(0);

    QFile tableFile(args[2]);
    if (!tableFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[2]));
    // Text that is not valid JSON yields an empty object here, so it ends at the check for empty
    // icons below.
    const QJsonObject table = QJsonDocument::fromJson(tableFile.readAll()).object();
    const int defaultSize = table.value(QStringLiteral("size")).toInt(48);
    const QJsonArray densities = table.value(QStringLiteral("densities")).toArray();
    const QJsonObject icons = table.value(QStringLiteral("icons")).toObject();
    if (icons.isEmpty() || densities.isEmpty())
        return fail(QStringLiteral("no icons or densities in %1").arg(args[2]));

    const QDir out(args[3]);
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        const QJsonValue entry = it.value();
        // An entry is either the glyph name itself or an object with a glyph and an optional size
        // of its own; the key names the file in both cases.
        const QString glyph = entry.isObject() ? entry[QStringLiteral("glyph")].toString() : entry.toString();
        const int size = entry.isObject() ? entry[QStringLiteral("size")].toInt(defaultSize) : defaultSize;
        for (const QJsonValue d : densities) {
            // A size of 48 becomes 32 pixels at density 160, 48 at 240 and 64 at 320.
            const int px = qRound(size * d.toInt() / double(kLayoutDpi));
            if (!drawIcon(iconFamily, glyph, px,
                          out.filePath(QStringLiteral("icons/%1-%2.png").arg(it.key()).arg(d.toInt()))))
                return false;
        }
    }
    // Pictures: the normal version serves every class above 160 and is drawn
    // for the densest one, the low-density version for 160.
    const double dense = 320.0 / kLayoutDpi, low = 160.0 / kLayoutDpi;
    // The && chain stops at the first picture that cannot be written. The background comes out as
    // 480 x 400 and, for 160, as 240 x 200.
    return save(drawLogo(textFamily, dense), out.filePath(QStringLiteral("pictures/logo.png")))
        && save(drawBackground(dense), out.filePath(QStringLiteral("pictures/background.png")))
        && save(drawBackground(low), out.filePath(QStringLiteral("pictures/background160.png")));
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be set before the application object is made, since its constructor picks the platform
    // plugin; offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: quvera-art ICON_FONT TEXT_FONT ICONS_JSON OUT_DIR\n");
        return 2;
    }
    // Exit code 1 means the drawing failed, while 2 above is kept for a wrong number of arguments.
    return run(args) ? 0 : 1;
}
