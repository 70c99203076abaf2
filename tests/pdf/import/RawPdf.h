// A PDF written from the syntax of its objects, for sources a test makes to show one
// thing: numbered objects and their cross-reference table.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmora::test {

// PDF syntax of numbered objects, written with their cross-reference table.
class RawPdf {
public:
    int add(const std::string& object)
    {
        objects_.push_back(object);
        return static_cast<int>(objects_.size());
    }
    void set(int number, const std::string& object) { objects_[static_cast<std::size_t>(number - 1)] = object; }
    static std::string ref(int number) { return std::to_string(number) + " 0 R"; }
    static std::string stream(const std::string& dict, const std::string& data)
    {
        return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    }
    void write(const std::filesystem::path& path, int root) const
    {
        std::string out = "%PDF-1.7\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const std::size_t xref = out.size();
        out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
        char line[32];
        for (std::size_t offset : offsets) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out += line;
        }
        out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " + ref(root) +
               " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        std::ofstream(path, std::ios::binary) << out;
    }

private:
    std::vector<std::string> objects_;
};

}  // namespace velmora::test
