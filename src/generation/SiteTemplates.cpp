#include "generation/SiteTemplates.h"

#include <QFile>

#include <stdexcept>

// The core is a static library: its resources must be registered explicitly,
// outside any namespace.
static void registerTemplateResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(generationtemplates);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace SiteTemplates {

QString text(const QString &name)
{
    registerTemplateResources();
    QFile file(QStringLiteral(":/generation/templates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing generation template " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace SiteTemplates
