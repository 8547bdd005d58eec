// The requestbroker program: one server container, started by the monitor.
#include "requestbroker/BrokerStartup.h"

int main(int argc, char** argv) { return requestbroker::runRequestBroker(argc, argv); }
