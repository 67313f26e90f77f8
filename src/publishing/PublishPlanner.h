#pragma once

#include "publishing/PublishItem.h"
#include "publishing/PublishRequest.h"

// The files each publishing command sends, by the project's target and the
// page's kind. Remote paths are relative to PASTADESTINO (the client puts
// it in front); local paths are below the project folder.
namespace PublishPlanner {

// "FTP": the current page (and, with "Mandar tudo", the shared files and
// the standard figures of a classic site).
PublishPlan pagina(const PublishRequest &request);
// "Enviar FTP" of the menu tab: the three PHP menu files.
PublishPlan menu(const PublishRequest &request);

} // namespace PublishPlanner
