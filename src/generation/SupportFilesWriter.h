#pragma once

#include <QString>
#include <QStringList>

struct GenerationContext;
class OutputTree;

// `GeraArquivosBaseASP` and `GeraArquivosBasePHP`: the asset folders, the
// site folders, the support pages and the landing page index.html of a
// Bootstrap-family site. Copies only what the site lacks, so a second run
// copies nothing and rewrites only index.html.
class SupportFilesWriter
{
  public:
    enum class Flavour { Asp, Php };

    // What one run did, paths relative to R.
    struct Report
    {
        QStringList copied;  // folders and files copied from the installation folder
        QStringList created; // empty site folders made
        bool indexWritten = false;
    };

    SupportFilesWriter(GenerationContext &context, Flavour flavour);

    Report write();

    // The 26 support files of the flavour.
    static QStringList supportFiles(Flavour flavour);
    // The landing page: sign-in form posting to the flavour's login page.
    static QString indexText(const QString &projectName, const QString &charset, Flavour flavour);

  private:
    void copyIfMissing(OutputTree &tree, const QString &source, const QString &target, Report &report,
                       QStringList &failed);

    GenerationContext &m_context;
    Flavour m_flavour;
};
