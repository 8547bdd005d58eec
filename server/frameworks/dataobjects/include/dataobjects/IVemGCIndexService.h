// IVemGCIndexService: the geocoding index of a feature class.
#pragma once
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"

// The geocoding query is declared with the query objects; the index takes a pointer.
class IVemGCQuery;

class DATAOBJECTS_EXPORT IVemGCIndexService : public IVemObject {
 public:
  // Matches the query's address expression; the object that holds the candidates,
  // with a reference.
  virtual IVemObject* findCandidates(IVemGCQuery* query, double parseValue) = 0;

 protected:
  ~IVemGCIndexService() override;
};
