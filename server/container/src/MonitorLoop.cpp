// The monitor loop and its answers.
#include "requestbroker/MonitorLoop.h"

#include <cstdlib>
#include <cstring>

#include "corekit/CVemUString.h"
#include "corekit/VemFrameworks.h"
#include "netbridge/NetbridgeText.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/MonitorRequest.h"

namespace requestbroker {

namespace {

constexpr char kBundle[] = "requestbroker";

void answer(NetbridgeLink& link, const std::string& text) {
  link.writeReply(text.c_str());
  link.endReply();
}

// The error text may quote the request, so it is escaped like any text put into XML.
void answerError(NetbridgeLink& link, const std::string& code, const std::string& text) {
  answer(link, monitorErrorAnswer(code, text));
  printMsg(VEM_MSG_WARNING, unicodeText(text));
}

}  // namespace

std::string monitorErrorAnswer(const std::string& code, const std::string& text) {
  return "<ERROR code=\"" + xmlEscaped(code) + "\">" + xmlEscaped(text) + "</ERROR>";
}

MonitorLoopEnd runMonitorLoop(NetbridgeLink& link, ContainerCommands& commands) {
  printMsg(VEM_MSG_INFO1, kBundle, "msgWAITREQST");
  MonitorRequest request;
  for (;;) {
    {
      NetbridgeText name(link, link.readServiceName());
      if (!name.get()) break;
      const icu::Formattable argument(unicodeText(name.get()));
      printMsg(VEM_MSG_INFO1, kBundle, "msgGTSRVNAME", &argument);
    }
    bool parsed = false;
    {
      NetbridgeText text(link, link.readRequest());
      if (!text.get()) break;
      const icu::Formattable argument(unicodeText(text.get()));
      printMsg(VEM_MSG_INFO1, kBundle, "msgGTREQST", &argument);
      parsed = request.parse(text.get(), std::strlen(text.get()));
    }
    if (!parsed) {
      answerError(link, "1", request.errorText());
      continue;
    }
    switch (request.kind()) {
      case MonitorRequest::kLinkContainer: {
        const CommandResult result =
            commands.submit(LinkCommand{request.mode(), request.singleThreaded(), request.host(), request.port()});
        if (result.code != "0")
          answerError(link, result.code, result.text);
        else
          answer(link, "<OK/>");
        break;
      }
      case MonitorRequest::kStopContainer:
        answer(link, "<OK/>");
        return MonitorLoopEnd::kStopped;
      case MonitorRequest::kPing:
        answer(link, "<OK/>");
        break;
      case MonitorRequest::kKillContainer:
        answer(link, "<OK/>");
        // The monitor asked for the process to end at once: no cleanup runs. The log files
        // lose nothing, each line is flushed as it is written.
        std::_Exit(1);
      case MonitorRequest::kNone:
        break;
    }
  }
  printMsg(VEM_MSG_ERROR, kBundle, "msgMONDSCNCT");
  return MonitorLoopEnd::kLinkLost;
}

}  // namespace requestbroker
