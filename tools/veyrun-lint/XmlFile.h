// One parsed XML file that knows the line of each of its nodes, so faults can be reported as
// "file:line".
//
//   XmlFile file("assets/stories/antecessor1.xml", "stories/antecessor1.xml");
//   if (!file.ok()) { ... file.error() ... }
//   int line = file.line(file.root().child("camps"));
#pragma once

#include <pugixml.hpp>  // Required for: pugi::xml_document, pugi::xml_node

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

namespace Veyrun::lint {

// Owns the document; nodes handed out live as long as the XmlFile.
class XmlFile {
public:
    // `path` is read; `name` is what reports show (usually the path below the asset root).
    XmlFile(const std::string& path, std::string name);

    bool exists() const { return exists_; }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }
    const std::string& name() const { return name_; }
    pugi::xml_node root() const { return document_.document_element(); }
    // 1-based line of a node; 0 for a null node.
    int line(const pugi::xml_node& node) const;
    // Line of the first document type or entity declaration; 0 when there is none.
    int declarationLine() const { return declarationLine_; }

private:
    int lineOfOffset(ptrdiff_t offset) const;

    std::string name_;
    pugi::xml_document document_;
    std::vector<size_t> lineStarts_;
    bool exists_ = false;
    bool ok_ = false;
    std::string error_;
    int errorLine_ = 0;
    int declarationLine_ = 0;
};

}  // namespace Veyrun::lint
