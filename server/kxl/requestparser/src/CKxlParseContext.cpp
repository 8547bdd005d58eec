// CKxlParseContext: the per-request settings that elements copy, and the version rule
// that picks the default separators.
#include "requestparser/CKxlParseContext.h"

#include <mutex>
#include <string>
#include <unordered_map>

// Guarded by its own lock: elements read on several threads may share one context holder.
class CKxlParseContext::SharedNames : public IVemRefCnt {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  SharedNames() = default;
  // Throws std::bad_alloc when memory runs out.
  const CVemUString& get(const UChar* name, int32_t length) {
    std::u16string key = length < 0 ? std::u16string(name) : std::u16string(name, static_cast<size_t>(length));
    const std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_names.find(key);
    if (found == m_names.end()) {
      CVemUString text(icu::UnicodeString(key.data(), static_cast<int32_t>(key.size())));
      found = m_names.emplace(std::move(key), std::move(text)).first;
    }
    return found->second;
  }

 protected:
  ~SharedNames() override = default;

 private:
  std::mutex m_lock;
  // Values of an unordered map stay where they are as it grows.
  std::unordered_map<std::u16string, CVemUString> m_names;
};

class CKxlParseContext::Shared : public IVemRefCnt {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  Shared() = default;
  Shared(const Shared&) = default;

  VemRef<CFormatter> formatter;
  VemRef<CMapUnits> mapUnits;
  VemRef<CKxlRefusal> refusal;
  VemRef<SharedNames> names;
  CVemUString version{"1.0"};

 protected:
  ~Shared() override = default;
};

namespace {
const CVemUString& defaultVersion() {
  static const CVemUString version("1.0");
  return version;
}
const CVemUString& noName() {
  static const CVemUString none;
  return none;
}
}  // namespace

CKxlParseContext::CKxlParseContext(CFormatter* formatter) : m_shared(new Shared) {
  if (!m_shared) return;
  m_shared->formatter.assignShared(formatter);
  m_shared->mapUnits.reset(new CMapUnits);
  m_shared->refusal.reset(new CKxlRefusal);
  m_shared->names.reset(new SharedNames);
}

CKxlParseContext::CKxlParseContext(const CKxlParseContext* other) {
  if (other) {
    *this = *other;
    return;
  }
  m_shared.reset(new Shared);
  if (!m_shared) return;
  m_shared->mapUnits.reset(new CMapUnits);
  m_shared->refusal.reset(new CKxlRefusal);
  m_shared->names.reset(new SharedNames);
}

CKxlParseContext::CKxlParseContext(const CKxlParseContext& other) = default;

CKxlParseContext& CKxlParseContext::operator=(const CKxlParseContext& other) = default;

CKxlParseContext::~CKxlParseContext() = default;

CFormatter* CKxlParseContext::getFormatter() const { return m_shared ? m_shared->formatter.shareRef() : nullptr; }

CFormatter* CKxlParseContext::borrowFormatter() const { return m_shared ? m_shared->formatter.get() : nullptr; }

CMapUnits* CKxlParseContext::getMapUnits() const { return m_shared ? m_shared->mapUnits.get() : nullptr; }

const CVemUString& CKxlParseContext::getVersion() const { return m_shared ? m_shared->version : defaultVersion(); }

CKxlParseContext::Shared* CKxlParseContext::ownShared() {
  if (m_shared && m_shared->refCount() == 1) return m_shared.get();
  Shared* own = m_shared ? new Shared(*m_shared) : new Shared;
  if (!own) return nullptr;
  m_shared.reset(own);
  return own;
}

void CKxlParseContext::renewMapUnits() {
  if (Shared* shared = ownShared()) shared->mapUnits.reset(new CMapUnits);
}

CKxlRefusal* CKxlParseContext::getRefusal() const { return m_shared ? m_shared->refusal.get() : nullptr; }

void CKxlParseContext::renewRefusal() {
  if (Shared* shared = ownShared()) shared->refusal.reset(new CKxlRefusal);
}

const CVemUString& CKxlParseContext::sharedName(const UChar* name, int32_t length) const {
  SharedNames* names = m_shared ? m_shared->names.get() : nullptr;
  if (!names || !name) return noName();
  return names->get(name, length);
}

void CKxlParseContext::renewSharedNames() {
  if (Shared* shared = ownShared()) shared->names.reset(new SharedNames);
}

void CKxlParseContext::setVersion(const UChar* text, long length) {
  CVemUString version;
  if (text && length != 0) version = icu::UnicodeString(text, length < 0 ? -1 : static_cast<int32_t>(length));
  if (version.isEmpty()) version = defaultVersion();
  if (Shared* shared = ownShared()) shared->version = version;
  if (m_separatorsFixed) return;
  // Requests before version 1.1 wrote coordinates as "x,y,x,y"; later ones as "x y;x y".
  if (version.compare(icu::UnicodeString(u"1.1")) < 0) {
    m_coordSeparator = u',';
    m_tupleSeparator = u',';
  } else {
    m_coordSeparator = u' ';
    m_tupleSeparator = u';';
  }
}

void CKxlParseContext::setSeparators(UChar coordSeparator, UChar tupleSeparator) {
  m_coordSeparator = coordSeparator;
  m_tupleSeparator = tupleSeparator;
  m_separatorsFixed = 1;
}
