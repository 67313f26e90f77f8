#pragma once

#include "generation/PageSnapshot.h"

#include <QVariant>

#include <optional>

class TDados;

// The current page's snapshot, read once and shared by the generators of one
// generation command (listing, listing endpoint, record form, save endpoints
// each used to read the same rows again).
//
// What a snapshot holds does not depend on the field row set's filter or
// order lines (it reads every field of each block in the standard order), so
// the lines the commands rewrite between generators leave it valid. What can
// change it is forgotten by the driver: the start and end of a command, the
// field builder, a posted page row. A snapshot of another project, system or
// page is never handed out; it is read again.
class PageSnapshotCache
{
  public:
    // The snapshot of the current page: the held one when it is of this
    // project, system and page, otherwise read (and held) now.
    const PageSnapshot &page(TDados &dados);
    void forget();

  private:
    struct Key
    {
        QVariant project;
        QVariant system;
        QVariant page;
        bool operator==(const Key &) const = default;
    };
    static Key currentKey(TDados &dados);

    std::optional<PageSnapshot> m_snapshot;
    Key m_key;
};
