#pragma once

#include "datatools/ModelServiceStandIn.h"
#include "datatools/RecordingSink.h"
#include "design/DesignFixture.h"

#include "datatools/AssistantPipeline.h"
#include "platform/FirebirdConnection.h"

// The clinic's database with the assistant's own connection on it, and the
// model service stand-in the assistant talks to.
class AssistantFixture : public DesignFixture
{
  protected:
    AssistantFixture() : fdConnection(embeddedDatabase(application.path())), pipeline(fdConnection, service.address())
    {
        fdConnection.open();
    }

    AssistantPipeline::Outcome ask(const QString &question, bool direcionada = true,
                                   const QString &model = QStringLiteral("llama3.1:8b"))
    {
        return pipeline.perguntar({question, model, direcionada}, sink);
    }

    qlonglong historyRows() { return applicationValue(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_IA")).toLongLong(); }

    ModelServiceStandIn service;
    FirebirdConnection fdConnection;
    AssistantPipeline pipeline;
    RecordingSink sink;
};
