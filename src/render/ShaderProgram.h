#pragma once

#include <string>
#include <utility>
#include <vector>

#include "render/GlFunctions.h"

namespace aq {

// A linked GL program; attributes are bound to fixed locations before linking.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(const char* vertexSource, const char* fragmentSource,
               const std::vector<std::pair<GLuint, const char*>>& attributes, std::string* error);
    void Release();
    void Use() const;
    GLint Uniform(const char* name) const;
    GLuint id() const { return program_; }
    // The same source with a switch turned on after its version line.
    static std::string WithDefine(const std::string& source, const char* define);

  private:
    GLuint program_ = 0;
};

}  // namespace aq
