/*
 * Compiles and links shader pairs into programs and looks up their uniforms. Build compiles both
 * stages, links them and hands the program's name to a GlProgram, which deletes it in its
 * destructor; on a failure it frees what it has made so far and returns null. The GL context must
 * be current throughout, also at destruction.
 */
#include "Platform/Render/ZvkGlProgram.h"

#include <vector>

namespace hv
{
namespace
{
std::string InfoLog(GLuint Object, bool bProgram)
{
    GLint Length = 0;
    bProgram ? glGetProgramiv(Object, GL_INFO_LOG_LENGTH, &Length) : glGetShaderiv(Object, GL_INFO_LOG_LENGTH, &Length);
    // One char more than GL reports, so the text ends in a zero even when the log is empty.
    std::vector<char> Text(static_cast<size_t>(Length) + 1, '\0');
    bProgram ? glGetProgramInfoLog(Object, Length, nullptr, Text.data()) : glGetShaderInfoLog(Object, Length, nullptr, Text.data());
    return Text.data();
}

GLuint Compile(GLenum Stage, const char* Source, std::string& OutLog)
{
    const GLuint Shader = glCreateShader(Stage);
    glShaderSource(Shader, 1, &Source, nullptr);
    glCompileShader(Shader);
    GLint Compiled = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &Compiled);
    if (Compiled == GL_TRUE)
        return Shader;
    // The log has to be read before the shader is deleted. The 0 returned below is never a valid
    // shader name.
    OutLog = InfoLog(Shader, false);
    glDeleteShader(Shader);
    return 0;
}
}

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& Name, const char* VertexSource, const char* FragmentSource, std::string& OutError)
{
    std::string Log;
    const GLuint Vertex = Compile(GL_VERTEX_SHADER, VertexSource, Log);
    if (!Vertex)
    {
        OutError = "The " + Name + " vertex shader did not compile: " + Log;
        return nullptr;
    }
    const GLuint Fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource, Log);
    if (!Fragment)
    {
        glDeleteShader(Vertex);
        OutError = "The " + Name + " fragment shader did not compile: " + Log;
        return nullptr;
    }
    const GLuint Id = glCreateProgram();
    glAttachShader(Id, Vertex);
    glAttachShader(Id, Fragment);
    glLinkProgram(Id);
    // Attached shaders are only marked here and go when the program is deleted, so this covers
    // both outcomes of the link.
    glDeleteShader(Vertex);
    glDeleteShader(Fragment);
    GLint Linked = GL_FALSE;
    glGetProgramiv(Id, GL_LINK_STATUS, &Linked);
    if (Linked != GL_TRUE)
    {
        OutError = "The " + Name + " shaders did not link: " + InfoLog(Id, true);
        glDeleteProgram(Id);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(Id));
}

GlProgram::~GlProgram()
{
    glDeleteProgram(Id);
}

// Asks GL once per name and remembers the answer, -1 included; locations stay fixed once a program
// is linked.
GLint GlProgram::Uniform(const char* UniformName) const
{
    const auto Found = Locations.find(UniformName);
    if (Found != Locations.end())
        return Found->second;
    const GLint Location = glGetUniformLocation(Id, UniformName);
    Locations.emplace(UniformName, Location);
    return Location;
}

void GlProgram::BindUniformBlock(const char* BlockName, GLuint Binding) const
{
    const GLuint Block = glGetUniformBlockIndex(Id, BlockName);
    // Passing GL_INVALID_INDEX on would raise a GL error, so a block the program lacks is skipped.
    if (Block != GL_INVALID_INDEX)
        glUniformBlockBinding(Id, Block, Binding);
}
}
