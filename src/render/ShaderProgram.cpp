/*
 * Turns a pair of GLSL ES 3.00 sources into one linked GL program. Build sends both stages through
 * Compile, which adapts the version line with ForContext, then binds attribute locations, links
 * and keeps the program's id in program_. A failed Build leaves program_ at 0 and puts the
 * driver's log in error when one is given.
 */
#include "render/ShaderProgram.h"

namespace aq {
namespace {

// The shaders are written for ES 3.0; a desktop 3.3 core driver may not take "300 es", so the
// version line is swapped there (precision qualifiers are legal and ignored in GLSL 3.30).
std::string ForContext(const char* source) {
    std::string text(source);
    const std::string es = "#version 300 es";
    if (!gl.es && text.compare(0, es.size(), es) == 0) text.replace(0, es.size(), "#version 330 core");
    return text;
}

}  // namespace

// Goes after the first newline because GLSL wants #version ahead of everything else, so the source
// must have a line end there. "#version 300 es\nvoid main..." with "FOO" gets "#define FOO" as its
// second line.
std::string ShaderProgram::WithDefine(const std::string& source, const char* define) {
    const size_t eol = source.find('\n');
    return source.substr(0, eol + 1) + "#define " + define + "\n" + source.substr(eol + 1);
}

namespace {

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = gl.CreateShader(type);
    const std::string text = ForContext(source);
    const char* src = text.c_str();
    gl.ShaderSource(s, 1, &src, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          const std::vector<std::pair<GLuint, const char*>>& attributes, std::string* error) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    // A binding takes effect at the next link, so this has to come before LinkProgram.
    for (auto& [location, name] : attributes)
        gl.BindAttribLocation(program_, location, name);
    gl.LinkProgram(program_);
    // GL keeps an attached shader alive until its program goes, so both can be given up whether or
    // not the link worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        Release();
        return false;
    }
    return true;
}

void ShaderProgram::Release() {
    // The pointer test lets the destructor run where the GL functions were not loaded; zeroing the
    // id makes a second Release harmless.
    if (program_ && gl.DeleteProgram) gl.DeleteProgram(program_);
    program_ = 0;
}

void ShaderProgram::Use() const {
    gl.UseProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) const {
    return gl.GetUniformLocation(program_, name);
}

}  // namespace aq
