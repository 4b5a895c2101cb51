// Velmora: the Song face that the windows ask for by name.
#include "songface.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace velmora
{

void useSongFace()
{
    const QString names[] = {QStringLiteral("宋体"), QStringLiteral("SimSun")};
    // The family list, rather than hasFamily(), which asks fontconfig to resolve aliases and
    // costs more than the rest of the start-up.
    const QStringList installed = QFontDatabase::families();
    for (const QString &name : names)
        if (installed.contains(name, Qt::CaseInsensitive))
            return;
    // Debian's fonts-arphic-uming, mainland forms first.
    const QStringList songFaces = {QStringLiteral("AR PL UMing CN"),
                                   QStringLiteral("AR PL UMing TW")};
    for (const QString &name : names)
        QFont::insertSubstitutions(name, songFaces);
}

} // namespace velmora
