#pragma once

#include "Platform/Public/World/ZvkAnimation.h"

#include <memory>
#include <string>

// The relay body as a skeletal mesh, for skinning on the GPU: bones j0 to
// j16 at the skeleton's standard rest positions (figure space, parents as
// the skeleton's), and the body, trim-line and visor sections of the
// code-built relay mesh in slots "Body", "Lines" and "Visor", with the
// mesh's own bone weights. The outline shell is left out: the skeletal
// body is shown only in the runner look, which hides it.
bool ZvkBuildRelaySkeletalMesh(hv::SkeletalMesh& Out, std::string& OutError);
// Built on first use and read-only afterwards; null (never in practice)
// when the relay tables could not make one.
std::shared_ptr<hv::SkeletalMesh> ZvkRelaySkeletalMesh();
