#pragma once
class View_Ingame_Controller;

// The smoke pool of steering.
class Info_Resource {
  public:
    explicit Info_Resource(View_Ingame_Controller&) {}
    void smokeControl() {}
};
