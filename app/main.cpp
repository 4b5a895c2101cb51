// Velmora: program entry.
#include "form1.h"
#include "songface.h"
#include "toolkitarguments.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// What Qt says while it connects to the window system is held back until it has connected.
// Where no display can be reached, Qt would print several lines and abort; the user gets one
// clear line and exit status 1 instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler qtHandler = nullptr;

void holdWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "velmora: cannot open the window: no display could be reached%s\n",
                     display.isEmpty() ? "" : (" (DISPLAY=" + display + ")").constData());
        std::_Exit(1);
    }
    heldMessages.push_back(
        {type, context.file, context.function, context.category, context.line, text});
}

void releaseHeldMessages()
{
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage &held : heldMessages) {
        const QMessageLogContext context(held.file.constData(), held.line,
                                         held.function.constData(), held.category.constData());
        qtHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char *argv[])
{
    velmora::ToolkitArguments toolkit(argc, argv);
    qtHandler = qInstallMessageHandler(holdWhileConnecting);
    QApplication app(toolkit.argc, toolkit.argv);
    releaseHeldMessages();
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::useSongFace();

    Form1 form;
    form.show();
    return app.exec();
}
