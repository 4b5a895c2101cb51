// Velmora: the help window, five notes on how to use the program.
#include "form2.h"

#include "helplabel.h"
#include "twips.h"

#include <QIcon>

namespace
{

struct LabelDef {
    const char *caption;
    Twips place;
};

constexpr LabelDef kLabels[5] = {
    {"单击“开始”来解数独", {120, 120, 4335, 375}},
    {"单击“重置”来清空数独", {120, 600, 4335, 375}},
    {"单击“帮助”来显示帮助       （~\\(≧▽≦)/~呵呵）", {120, 1080, 4335, 615}},
    {"（P.S.：如果单击开始后发现数独只解出了一部分，那么请继续按“开始”三次。",
     {120, 1800, 5175, 615}},
    {"（P.P.S.：如果单击三次之后还未解出，那么说明这个数独在不进行猜测的情况下无法解出）",
     {120, 2520, 5175, 855}},
};

// The window's place and size in twips; at 15 twips a pixel, 5415 by 3495 becomes a 361 by 233
// pixel client area.
constexpr Twips kClient = {3225, 2970, 5415, 3495};

} // namespace

Form2::Form2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Freed once the user closes it, which clears any QPointer held to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("帮助"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    setGeometry(pixels(kClient));
    // Pins the size just set, so the window cannot be resized.
    setFixedSize(size());

    QFont font(QStringLiteral("宋体"));
    // A pixel size, not a point size: HelpLabel spaces its lines by pixelSize(), 19 pixels here.
    font.setPixelSize(19);
    font.setWeight(QFont::Normal);
    setFont(font);

    for (int i = 0; i < 5; ++i) {
        auto *label = new HelpLabel(QString::fromUtf8(kLabels[i].caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(pixels(kLabels[i].place));
    }
}
