// CRefCnt: out-of-line constructor and destructor, the class's home in the library.
#include "drawcore/CRefCnt.h"

CRefCnt::CRefCnt() = default;
CRefCnt::~CRefCnt() = default;
