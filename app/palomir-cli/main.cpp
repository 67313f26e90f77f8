#include <QCoreApplication>
#include <QTextStream>

#include "platform/VersionInfo.h"

namespace {

const char *const kUsage =
    "Uso: palomir-cli [--version] [--help]\n"
    "\n"
    "Palomir sem janelas: o mesmo núcleo do designer, para scripts e CI.\n"
    "\n"
    "  --version   mostra a versão do programa\n"
    "  --help      mostra esta ajuda\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        out << QString::fromUtf8(kUsage);
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out << VersionInfo::versionText() << '\n';
        return 0;
    }
    err << QStringLiteral("palomir-cli: opção desconhecida: %1 (veja --help)\n").arg(args.first());
    return 2;
}
