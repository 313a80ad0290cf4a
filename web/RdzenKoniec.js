
return Module;
}
