#pragma once
// Our stand-in of the platform side that delivers the install referrer, which this machine
// lacks: when it starts it hands the referrer of the SDK settings (if any) to the referrer
// requester on its object.

#include "engine/core/Component.h"

namespace Quorvex::Platform {

class InstallReferrerSource : public eng::Component {
 protected:
  void onStart() override;
};

}  // namespace Quorvex::Platform
