#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace hv
{
// A linked vertex and fragment shader with its uniforms looked up by name.
class GlProgram
{
public:
    // Null with the compiler's or linker's log in OutError.
    static std::unique_ptr<GlProgram> Build(const std::string& Name, const char* VertexSource, const char* FragmentSource, std::string& OutError);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(Id); }
    // -1 for a uniform the program does not use (GL ignores setting it).
    GLint Uniform(const char* UniformName) const;
    // Ties the named uniform block, when the program has it, to Binding.
    void BindUniformBlock(const char* BlockName, GLuint Binding) const;

private:
    explicit GlProgram(GLuint InId) : Id(InId) {}
    GLuint Id = 0;
    mutable std::map<std::string, GLint> Locations;
};
}
