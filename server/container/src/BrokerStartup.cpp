// The requestbroker program: the start-up sequence, the monitor loop and the end.
#include "requestbroker/BrokerStartup.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "cartomath/cartomath.h"
#include "coordsys/VemCoordSysList.h"
#include "coordsys/VemCsysDebug.h"
#include "corekit/VemBidi.h"
#include "corekit/VemEnvironment.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "corekit/VemSharedLib.h"
#include "corekit/VemStreamIo.h"
#include "corekit/VemThreads.h"
#include "i18nkit/i18nkit.h"
#include "netbridge/NetbridgeLink.h"
#include "netbridge/NetbridgeText.h"
#include "requestbroker/BrokerCommandLine.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ContainerCommands.h"
#include "requestbroker/ContainerConfig.h"
#include "requestbroker/ContainerDirectories.h"
#include "requestbroker/ContainerLogName.h"
#include "requestbroker/ContainerMessageSink.h"
#include "requestbroker/ContainerThread.h"
#include "requestbroker/LibraryPreload.h"
#include "requestbroker/MonitorLoop.h"
#include "requestbroker/StandardStreams.h"
#include "requestbroker/TransportLibrary.h"

namespace requestbroker {

namespace {

constexpr char kBundle[] = "requestbroker";

CVemUString fromUtf8(const std::string& text) {
  CVemUString value;
  vemora_setFileSystemPath(value, text.c_str());
  return value;
}

// The XML library for the life of the program.
class XmlLibrary {
 public:
  bool start(std::string& error) {
    try {
      xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& e) {
      error = utf8Text(CVemUString(e.getMessage()));
      return false;
    }
    m_started = true;
    return true;
  }
  ~XmlLibrary() {
    if (m_started) xercesc::XMLPlatformUtils::Terminate();
  }

 private:
  bool m_started = false;
};

// The monitor link, released through its own operation.
struct LinkRelease {
  void operator()(NetbridgeLink* link) const { link->release(); }
};
using LinkHolder = std::unique_ptr<NetbridgeLink, LinkRelease>;

void debuggerPause() {
  std::fputs("You can start debugger now!\nPress return when ready... ", stdout);
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
}

// The projection engine asks for its directories through callbacks; they hold the texts the
// start-up set, for the life of the process.
std::string g_dataHome;
std::string g_objEditHome;
const char* dataHome() { return g_dataHome.c_str(); }
const char* objEditHome() { return g_objEditHome.c_str(); }

std::string registrationText(const std::string& containerId) {
  CVemUString name = fromUtf8(containerId);
  name.Escape();
  return "<REGCONTAINER name=\"" + utf8Text(name) + "\"/>\n";
}

// What the start-up learnt before the configuration was read.
struct StartupFacts {
  int streamLimit = 0;      // what the frameworks' first start-up returned
  bool ownStreams = false;  // the frameworks' own stream layer is in use
  int codePageId = -1;
  std::string codePageName;
  std::string converterName;
  CVemUString transportPath;
};

// Steps from the container's creation to the end of the monitor loop; the exit code.
int runContainer(const BrokerCommandLine& line, const ContainerConfig& config, ContainerDirectories& directories,
                 const StartupFacts& facts) {
  configuredDirectories(config, directories);
  auto bundles = std::make_shared<ResourceBundles>(directories.locales);
  const CVemUString logName = fromUtf8(containerLogName(line.containerId));
  auto logs = std::make_shared<ContainerLogs>(directories.log, logName, config.logTypes, bundles);
  VemRef<ContainerMessageSink> sink(new ContainerMessageSink(bundles, logs));
  VemFrameworksInit(sink.get());
  if (!config.fsCodepage.isEmpty()) vemora_setFileSystemCodepage(utf8Text(config.fsCodepage).c_str());
  CVemUString datePattern(config.logDefaults.dateFormat == CVemUString(u"!") ? CVemUString()
                                                                             : config.logDefaults.dateFormat);
  CVemUString timePattern(config.logDefaults.timeFormat == CVemUString(u"!") ? CVemUString()
                                                                             : config.logDefaults.timeFormat);
  VemFrameworksSetDateTimeFmt(datePattern, timePattern);
  initBidiSupport(config.useBidi ? 1 : 0);
  for (const auto& bundle : config.bundles) bundles->registerBundle(bundle.first, bundle.second);

  const icu::Formattable version{CVemUString(vemora_versionString())};
  printMsg(VEM_MSG_INFO1, kBundle, "msgSSSTARTED", &version);
  char codePage[300];
  std::snprintf(codePage, sizeof codePage, "%d (%s)", facts.codePageId, facts.codePageName.c_str());
  const icu::Formattable codePageText{CVemUString(codePage)};
  printMsg(VEM_MSG_INFO1, kBundle, "msgICUCPID", &codePageText);
  const icu::Formattable converter{CVemUString(facts.converterName.c_str())};
  printMsg(VEM_MSG_INFO1, kBundle, "msgICUCONVNAME", &converter);
  if (facts.ownStreams && facts.streamLimit > 0) {
    const icu::Formattable limit(static_cast<int32_t>(facts.streamLimit));
    printMsg(VEM_MSG_INFO1, kBundle, "msgMAXFILES", &limit);
  }

  g_dataHome = utf8Text(directories.dataHome);
  cartomath_datahome_setfunc(dataHome);
  if (!directories.objEditHome.isEmpty()) {
    g_objEditHome = utf8Text(directories.objEditHome);
    cartomath_objedithome_setfunc(objEditHome);
  }

  const icu::Formattable transportArgument(facts.transportPath);
  printMsg(VEM_MSG_INFO1, kBundle, "msgLDNTBRG", &transportArgument);
  VemSharedLib transport;
  CVemUString transportPath(facts.transportPath);
  if (!transport.loadLib(transportPath)) {
    printMsg(VEM_MSG_ERROR, kBundle, "msgNONTBRG");
    return 1;
  }
  auto create = reinterpret_cast<CreateNetbridgeFn>(transport.getProcAddr("CreateNetbridge"));
  if (!create) {
    printMsg(VEM_MSG_ERROR, kBundle, "msgNOFFNTBRG");
    return 1;
  }
  LinkHolder link(create(line.monitorHost.c_str(), line.monitorPort));
  if (!link) {
    const icu::Formattable host{CVemUString(line.monitorHost.c_str())};
    const icu::Formattable port(static_cast<int32_t>(line.monitorPort));
    printMsg(VEM_MSG_ERROR, kBundle, "msgCNTCRNTBRG", &host, &port);
    return 1;
  }
  const bool utf8Link = link->getMode();
  vemora_setNetbridgeMode(utf8Link);
  redirectStream(stderr, "_stderr", directories.log, logName, config.logDefaults);
  if (!utf8Link) redirectStream(stdout, "_stdout", directories.log, logName, config.logDefaults);

  printMsg(VEM_MSG_INFO1, kBundle, "msgCNCTMONTR");
  bool registered = false;
  if (link->connect()) {
    printMsg(VEM_MSG_INFO1, kBundle, "msgSUCCESS");
    printMsg(VEM_MSG_INFO1, kBundle, "msgREGWMONTR");
    const NetbridgeText answer(*link, link->sendAndReceive(registrationText(line.containerId).c_str()));
    registered = answer.get() && std::strcmp(answer.get(), "<OK/>") == 0;
  }
  if (!registered) {
    printMsg(VEM_MSG_ERROR, kBundle, "msgFAILURE");
    return 1;
  }
  printMsg(VEM_MSG_INFO1, kBundle, "msgSUCCESS");
  ContainerCommands commands;
  MonitorLoopEnd end = MonitorLoopEnd::kLinkLost;
  {
    ContainerSetup setup;
    setup.containerId = line.containerId;
    setup.monitorHost = line.monitorHost;
    setup.etcDirectory = directories.etc;
    setup.extDirectory = directories.ext;
    setup.createLink = create;
    setup.logs = logs.get();
    setup.bundles = bundles.get();
    setup.controller.reset(new VemServerController(directories.etc, directories.ext));
    ContainerThread containerThread(commands, std::move(setup));
    if (!containerThread.start()) {
      printMsg(VEM_MSG_ERROR, kBundle, "msgCNTSTARTCT");
      return 1;
    }
    end = runMonitorLoop(*link, commands);
  }
  dumpOutstandingCoordSys();
  vemora_dumpOutstandingStreams();
  return end == MonitorLoopEnd::kStopped ? 0 : 1;
}

}  // namespace

int runRequestBroker(int argc, char** argv) {
  BrokerCommandLine line;
  const CommandLineOutcome outcome = readCommandLine(argc, argv, line);
  if (!outcome.proceed) return outcome.exitCode;
  const char* program = line.program.c_str();

  StartupFacts facts;
  quarnel_InitICU();
  facts.codePageId = quarnel_GetDefaultCPID();
  facts.codePageName = quarnel_GetCPNameFromID(facts.codePageId);
  facts.converterName = quarnel_GetDefaultCPName();
  vemora_setFileSystemCodepage(facts.codePageName.c_str());
  facts.streamLimit = VemFrameworksInit(nullptr);

  if (!line.quiet) {
    std::fputs(versionLine().c_str(), stdout);
    std::printf("Container ID = %s\n", line.containerId.c_str());
    if (line.debug || line.verbose) {
      std::printf("Monitor      = %s (port %d)\n", line.monitorHost.c_str(), line.monitorPort);
      if (!line.netbridge.empty()) std::printf("Netbridge      = %s\n", line.netbridge.c_str());
      if (!line.preloadDirs.empty()) std::printf("Preload dirs = %s\n", line.preloadDirs.c_str());
    }
    std::fflush(stdout);
  }
  if (line.debug) debuggerPause();

  int exitCode = 1;
  {
    const CVemUString programPath = absoluteProgramPath(argc > 0 ? argv[0] : nullptr);
    ContainerDirectories directories = rootDirectories(programPath);
    vemora_addDirToPath(directories.bin, "PATH", 0);
    // The installation directory of the runtime, which the system keeps in its registry
    // elsewhere, is the environment variable of the same name here.
    if (const char* installDir = std::getenv("InstallDir"); installDir && *installDir) {
      CVemUString runtimeBin = fromUtf8(installDir);
      runtimeBin.addFile(CVemUString(u"bin"));
      vemora_addDirToPath(runtimeBin, "PATH", 0);
    }

    std::string preload = line.preloadDirs;
    const bool pauseAfterPreload = !preload.empty() && preload[0] == '!';
    if (pauseAfterPreload) preload.erase(0, 1);
    if (!preloadLibraries(fromUtf8(preload), directories.root)) {
      VemFrameworksFree();
      return 1;
    }
    if (pauseAfterPreload) debuggerPause();

    XmlLibrary xml;
    std::string xmlError;
    if (!xml.start(xmlError)) {
      std::fprintf(stderr, "%s: %s\n", program, ("ERROR - cannot initialize XML parser : " + xmlError).c_str());
      VemFrameworksFree();
      return 1;
    }
    CVemUString configPath(directories.etc);
    configPath.addFile(CVemUString(u"requestbroker.cfg"));
    ContainerConfig config;
    std::string messages;
    const bool configRead = readContainerConfig(configPath, config, messages);
    std::fputs(messages.c_str(), stderr);
    if (!configRead) {
      std::fprintf(stderr, "%s: ERROR - cannot read %s\n", program, utf8Text(configPath).c_str());
    } else {
      facts.ownStreams = vemora_useVemfileRtns(config.useVemFiles ? 1 : 0, 0) != 0;
      csysDebug(config.csysDebug);
      // config.debug keeps or suppresses the system's error dialogs; this system shows none.
      CVemUString transportName = fromUtf8(!line.netbridge.empty() ? line.netbridge : utf8Text(config.netbridge));
      if (transportName.isEmpty()) transportName = CVemUString(u"netbridge");
      if (!findTransportLibrary(transportName, facts.transportPath))
        std::fprintf(stderr, "%s: ERROR - cannot find %s\n", program, utf8Text(transportName).c_str());
      else
        exitCode = runContainer(line, config, directories, facts);
    }
  }
  VemFrameworksFree();
  return exitCode;
}

}  // namespace requestbroker
