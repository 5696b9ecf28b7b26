#pragma once

// Provider choice inside the map library. Numbered like the map state's
// provider text ("0" Baidu), the opposite of MapTypeSwitch.
enum MapType { BaiduMapType = 0, GoogleMapType = 1 };
