// The implementation base of every element class: the copy of its creator's parse
// context, the reference count, the stored tag name and the element operations that
// all classes share. `Interface` is IKxlObject or an interface derived from it.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemMemory.h"
#include "corekit/VemRefCount.h"
#include "corekit/VemStreamIo.h"
#include "requestparser/CKxlParseContext.h"
#include "requestparser/IKxlObject.h"
#include "requestparser/KxlAttributeCatalog.h"

template <class Interface = IKxlObject>
class CKxlElement : public Interface {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // 24 and 9000; classes with interfaces of their own answer those first and then ask this.
  void* queryInterface(long id) override {
    if (id != IID_IVemObject && id != IID_IKxlObject) return nullptr;
    addRef();
    return static_cast<IKxlObject*>(this);
  }
  IVemObject* clone() const override { return nullptr; }
  const CVemUString& getTagName() override { return *m_tagName; }
  void print() override {
    CVemUString text;
    this->appendKxl(text, nullptr);
    vemora_printUStr(text);
  }

 protected:
  // Copies `context`, sharing its formatter and map units; value members take the
  // copy's formatter (m_context.borrowFormatter()) as they are constructed.
  explicit CKxlElement(const CKxlParseContext* context) : m_context(context) {}
  ~CKxlElement() override = default;

  // The answer of a class with one interface of its own: that interface for `ownId`,
  // otherwise what every element answers.
  void* answerInterface(long id, long ownId) {
    if (id != ownId) return CKxlElement::queryInterface(id);
    addRef();
    return static_cast<Interface*>(this);
  }

  // Keeps the tag name of the element being read, as the document wrote it. The elements of a
  // document share one string of each name: a request may hold millions of elements.
  void storeTagName(const kxl::Node* element) { m_tagName = &m_context.sharedName(element->getTagName()); }
  void setTagName(const UChar* name) { m_tagName = &m_context.sharedName(name); }

  CKxlParseContext m_context;
  // Never null; the string lives in the context's pool of names.
  const CVemUString* m_tagName = &m_context.sharedName(nullptr);
};
