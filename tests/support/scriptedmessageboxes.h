#pragma once

#include "platform/messageboxes.h"

namespace velmora {

// Records every message and answers from a queue: OK once the queue is empty.
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    using MessageBoxes::show;

    MessageAnswer show(const Message &message) override
    {
        shown.append(message);
        return answers.isEmpty() ? MessageAnswer::Ok : answers.takeFirst();
    }

    QList<Message> shown;
    QList<MessageAnswer> answers;
};

} // namespace velmora
