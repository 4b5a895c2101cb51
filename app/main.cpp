// Velmora: program entry.
#include "form1.h"
#include "songface.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::useSongFace();

    Form1 form;
    form.show();
    return app.exec();
}
