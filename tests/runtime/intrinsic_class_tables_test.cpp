// The assembled class table lists one part per layer, lowest first, where
// the classes used to be registered in one mixed order. That order changes
// nothing registered only while no class name is in the table twice and no
// link name names two functions: then the definition map and the registry
// hold the same whatever registers first.
#include "runtime_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ql {
namespace {

std::string Upper(const char* s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Link name (as the registry folds it) -> function, and every clash.
class LinkNames {
 public:
  void Add(const char* link, void* function, const std::string& where) {
    if (!link || !function) return;
    auto [it, added] = functions_.emplace(Upper(link), Entry{function, where});
    if (!added && it->second.function != function)
      clashes_ += std::string(link) + " (" + it->second.where + ", " + where + ")\n";
  }
  const std::string& clashes() const { return clashes_; }

 private:
  struct Entry {
    void* function;
    std::string where;
  };
  std::map<std::string, Entry> functions_;
  std::string clashes_;
};

void AddDescription(LinkNames& links, const ClassDescription& d) {
  for (const PropertyEntry& p : d.properties) {
    links.Add(p.getterLink, p.getter, d.name);
    links.Add(p.setterLink, p.setter, d.name);
  }
  for (const MethodEntry& m : d.methods) {
    links.Add(m.link, m.function, d.name);
    links.Add(m.setterLink, m.setter, d.name);
  }
}

TEST(IntrinsicClassTables, NoClassNameIsRegisteredTwiceAcrossTheLayersParts) {
  std::map<std::string, size_t> partOf;
  size_t registered = 0;
  for (size_t part = 0; part < kCompiledInClasses.count; ++part)
    for (const ObjectDefinition* d : kCompiledInClasses.items[part]->definitions) {
      if (d->description->visibility != Visibility::Registered) continue;
      ++registered;
      auto [it, added] = partOf.emplace(Upper(d->description->name), part);
      EXPECT_TRUE(added) << d->description->name << " is in part " << it->second << " and part " << part;
    }
  EXPECT_EQ(registered, 156u) << "every registered class of the runtime is in one part";
}

TEST(IntrinsicClassTables, NoLinkNameNamesTwoFunctions) {
  LinkNames links;
  for (size_t t = 0; t < kCompiledInEntryPoints.count; ++t) {
    const EntryPointTable& table = *kCompiledInEntryPoints.tables[t];
    for (size_t i = 0; i < table.count; ++i)
      links.Add(table.rows[i].name, table.rows[i].function, "entry-point part " + std::to_string(t));
  }
  for (const IntrinsicClassPart* part : kCompiledInClasses) {
    for (const ObjectDefinition* d : part->definitions) AddDescription(links, *d->description);
    for (const Table<MethodEntry>* functions : part->globalFunctions)
      for (const MethodEntry& m : *functions) {
        links.Add(m.link, m.function, "global functions");
        links.Add(m.setterLink, m.setter, "global functions");
      }
  }
  EXPECT_EQ(links.clashes(), "");
}

}  // namespace
}  // namespace ql
